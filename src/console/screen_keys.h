#pragma once

// Every screen's keys, each once: what its menu does on a key, and how the
// help (key '?') and `duqitan --help` word it. The menus dispatch on these
// tables, the help and --help are drawn from them, and a test holds the
// README's and the man page's key tables to them; a key added here is told
// everywhere, and a document left behind fails that test.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "console/shop_page.h"

// One key of a screen, or several that do one thing. A letter stands for both
// cases (the right arrow arrives as 'M'); ' ' is the space bar.
template <typename Action>
struct KeyRow {
  std::string_view keys;
  Action action;
  // The help's words for it, the key among them ("1.角色"); two rows with the
  // same words are told once ("A/D 左右切换"). Empty only for a '0' that the
  // help leaves to the screen itself.
  std::string_view help;
  // The same for --help and the documents, in ASCII ("1 character").
  std::string_view usage;
};

// What `key` does on the screen of `rows`; nothing for a key it does not list.
template <typename Action, size_t kCount>
constexpr std::optional<Action> actionOf(const std::array<KeyRow<Action>, kCount>& rows, int key) {
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  if (key <= 0 || key > 127) return std::nullopt;
  for (const KeyRow<Action>& row : rows) {
    if (row.keys.find(static_cast<char>(key)) != std::string_view::npos) return row.action;
  }
  return std::nullopt;
}

// The keys that do `action` on the screen of `rows`.
template <typename Action, size_t kCount>
constexpr std::string_view keysOf(const std::array<KeyRow<Action>, kCount>& rows, Action action) {
  for (const KeyRow<Action>& row : rows) {
    if (row.action == action) return row.keys;
  }
  return {};
}

enum class TitleAction { kNewGame, kContinue, kQuit };
enum class HeroAction { kPrevious, kNext, kChoose, kBack };
enum class ExploreAction {
  kCharacter,
  kItemBag,
  kTalk,
  kFight,
  kTravel,
  kShop,
  kMapStyle,
  kSaveAndQuit,
  kFightLog,
  kProgress,
  kHelp
};
enum class CharacterAction { kSkills, kEquipment, kBack };
enum class SkillAction { kSwap, kOverview, kBack };
enum class EquipmentAction { kWear, kChange, kView, kBack };
enum class FightAction { kAttack, kSkill, kUseItem, kFlee };
enum class RouteAction { kDestination, kBack };
enum class GridAction { kNorth, kWest, kSouth, kEast, kBack };
enum class ShopAction { kBuy, kPreviousPage, kNextPage, kLeave };
enum class LogAction { kOlder, kNewer, kBack };
enum class PageAction { kBack };
enum class BagPageAction { kPrevious, kNext };

// clang-format off
inline constexpr std::array kTitleKeys = {
    KeyRow<TitleAction>{.keys = "1", .action = TitleAction::kNewGame, .help = "1.新的开始", .usage = "1 new game"},
    KeyRow<TitleAction>{.keys = "2", .action = TitleAction::kContinue, .help = "2.再续前缘", .usage = "2 continue the saved game"},
    KeyRow<TitleAction>{.keys = "3", .action = TitleAction::kQuit, .help = "3.退出游戏", .usage = "3 quit"},
};

inline constexpr std::array kHeroKeys = {
    KeyRow<HeroAction>{.keys = "A", .action = HeroAction::kPrevious, .help = "A/D 左右切换", .usage = "A / D page through the heroes"},
    KeyRow<HeroAction>{.keys = "D", .action = HeroAction::kNext, .help = "A/D 左右切换", .usage = "A / D page through the heroes"},
    KeyRow<HeroAction>{.keys = " ", .action = HeroAction::kChoose, .help = "空格 确定", .usage = "space choose"},
    KeyRow<HeroAction>{.keys = "0", .action = HeroAction::kBack, .help = "0 返回主菜单", .usage = "0 back to the title"},
};

inline constexpr std::array kExploreKeys = {
    KeyRow<ExploreAction>{.keys = "1", .action = ExploreAction::kCharacter, .help = "1.角色", .usage = "1 character"},
    KeyRow<ExploreAction>{.keys = "2", .action = ExploreAction::kItemBag, .help = "2.背包", .usage = "2 item bag"},
    KeyRow<ExploreAction>{.keys = "3", .action = ExploreAction::kTalk, .help = "3.交谈", .usage = "3 talk"},
    KeyRow<ExploreAction>{.keys = "4", .action = ExploreAction::kFight, .help = "4.战斗", .usage = "4 fight"},
    KeyRow<ExploreAction>{.keys = "5", .action = ExploreAction::kTravel, .help = "5.移动", .usage = "5 travel"},
    KeyRow<ExploreAction>{.keys = "6", .action = ExploreAction::kShop, .help = "6.商店", .usage = "6 shop"},
    KeyRow<ExploreAction>{.keys = "M", .action = ExploreAction::kMapStyle, .help = "M.切换地图样式（右方向键也可以）", .usage = "M (or the right arrow) switch the map style"},
    KeyRow<ExploreAction>{.keys = "0", .action = ExploreAction::kSaveAndQuit, .help = "0.存档并退出游戏", .usage = "0 save and quit"},
    KeyRow<ExploreAction>{.keys = "L", .action = ExploreAction::kFightLog, .help = "L.战斗记录", .usage = "L the fight log"},
    KeyRow<ExploreAction>{.keys = "J", .action = ExploreAction::kProgress, .help = "J.战绩", .usage = "J the guardians beaten"},
    KeyRow<ExploreAction>{.keys = "?", .action = ExploreAction::kHelp, .help = "?.说明（本页）", .usage = "? the keys and the rules"},
};

inline constexpr std::array kCharacterKeys = {
    KeyRow<CharacterAction>{.keys = "1", .action = CharacterAction::kSkills, .help = "1.技能", .usage = "1 skills"},
    KeyRow<CharacterAction>{.keys = "2", .action = CharacterAction::kEquipment, .help = "2.装备", .usage = "2 equipment"},
    KeyRow<CharacterAction>{.keys = "0", .action = CharacterAction::kBack, .help = "0.返回", .usage = "0 back"},
};

inline constexpr std::array kSkillKeys = {
    KeyRow<SkillAction>{.keys = "123", .action = SkillAction::kSwap, .help = "1-3 更新技能", .usage = "1-3 change a skill"},
    KeyRow<SkillAction>{.keys = " ", .action = SkillAction::kOverview, .help = "空格 查看可更换的技能", .usage = "space the skills to learn"},
    KeyRow<SkillAction>{.keys = "0", .action = SkillAction::kBack, .help = "", .usage = "0 back"},
};

inline constexpr std::array kEquipmentKeys = {
    KeyRow<EquipmentAction>{.keys = "1", .action = EquipmentAction::kWear, .help = "1.穿戴", .usage = "1 wear"},
    KeyRow<EquipmentAction>{.keys = "2", .action = EquipmentAction::kChange, .help = "2.调整", .usage = "2 change"},
    KeyRow<EquipmentAction>{.keys = "3", .action = EquipmentAction::kView, .help = "3.查看", .usage = "3 view"},
    KeyRow<EquipmentAction>{.keys = "0", .action = EquipmentAction::kBack, .help = "", .usage = "0 back to exploring"},
};

inline constexpr std::array kFightKeys = {
    KeyRow<FightAction>{.keys = "A", .action = FightAction::kAttack, .help = "A.普通攻击", .usage = "A normal attack"},
    KeyRow<FightAction>{.keys = "123", .action = FightAction::kSkill, .help = "1-3.技能", .usage = "1-3 skills"},
    KeyRow<FightAction>{.keys = "P", .action = FightAction::kUseItem, .help = "P.使用道具", .usage = "P use an item"},
    KeyRow<FightAction>{.keys = "0", .action = FightAction::kFlee, .help = "0.逃跑", .usage = "0 (or any other key) flee"},
};

inline constexpr std::array kRouteKeys = {
    KeyRow<RouteAction>{.keys = "123456789", .action = RouteAction::kDestination, .help = "路线地图按地点的序号", .usage = "the number of a place"},
    KeyRow<RouteAction>{.keys = "0", .action = RouteAction::kBack, .help = "0 返回", .usage = "0 back"},
};

inline constexpr std::array kGridKeys = {
    KeyRow<GridAction>{.keys = "W", .action = GridAction::kNorth, .help = "方格地图按 W A S D 行走", .usage = "W A S D walk"},
    KeyRow<GridAction>{.keys = "A", .action = GridAction::kWest, .help = "方格地图按 W A S D 行走", .usage = "W A S D walk"},
    KeyRow<GridAction>{.keys = "S", .action = GridAction::kSouth, .help = "方格地图按 W A S D 行走", .usage = "W A S D walk"},
    KeyRow<GridAction>{.keys = "D", .action = GridAction::kEast, .help = "方格地图按 W A S D 行走", .usage = "W A S D walk"},
    KeyRow<GridAction>{.keys = "0", .action = GridAction::kBack, .help = "0 返回", .usage = "0 back"},
};

inline constexpr std::array kShopKeys = {
    KeyRow<ShopAction>{.keys = "12345678", .action = ShopAction::kBuy, .help = "1-8 购买", .usage = "1-8 buy"},
    KeyRow<ShopAction>{.keys = "A", .action = ShopAction::kPreviousPage, .help = "A/D 翻页", .usage = "A / D page"},
    KeyRow<ShopAction>{.keys = "D", .action = ShopAction::kNextPage, .help = "A/D 翻页", .usage = "A / D page"},
    KeyRow<ShopAction>{.keys = "0", .action = ShopAction::kLeave, .help = "0 退出", .usage = "0 leave"},
};

inline constexpr std::array kFightLogKeys = {
    KeyRow<LogAction>{.keys = "A", .action = LogAction::kOlder, .help = "A/D 翻页", .usage = "A / D page"},
    KeyRow<LogAction>{.keys = "D", .action = LogAction::kNewer, .help = "A/D 翻页", .usage = "A / D page"},
    KeyRow<LogAction>{.keys = "0", .action = LogAction::kBack, .help = "", .usage = "0 back"},
};

// A bag listing taller than the window; any other key answers what follows it.
inline constexpr std::array kBagPageKeys = {
    KeyRow<BagPageAction>{.keys = "A", .action = BagPageAction::kPrevious, .help = "放不下时 A/D 翻页", .usage = "A / D page"},
    KeyRow<BagPageAction>{.keys = "D", .action = BagPageAction::kNext, .help = "放不下时 A/D 翻页", .usage = "A / D page"},
};

// The progress (J) and the help (?) itself.
inline constexpr std::array kPageKeys = {
    KeyRow<PageAction>{.keys = "0", .action = PageAction::kBack, .help = "", .usage = "0 back"},
};
// clang-format on

// A key on each page of the shop: one for each good a page shows.
static_assert(keysOf(kShopKeys, ShopAction::kBuy).size() == kGoodsPerPage);

// A screen's keys as the help and the documents tell them, whatever the menu
// does on them.
struct KeyWords {
  std::string_view keys;
  std::string_view help;
  std::string_view usage;
};

struct ScreenKeys {
  // How --help and the documents name the screen ("exploring").
  std::string_view name;
  std::vector<KeyWords> rows;
};

// Every screen with keys, in the order a game comes to them.
std::vector<ScreenKeys> everyScreensKeys();
