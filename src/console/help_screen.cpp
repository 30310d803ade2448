#include "console/help_screen.h"

#include <vector>

#include "console/colour.h"
#include "console/screen_keys.h"
#include "console/screen_size.h"
#include "text/width.h"

// A screen's line: its name, then its entries two columns apart, going on
// under the first entry where the window ends.
std::string screenLine(std::string_view name, const std::vector<std::string>& words) {
  std::string line = "  " + std::string(name);
  const int indent = gbkWidth(line) + 2;
  std::string out;
  int column = gbkWidth(line);
  for (const std::string& word : words) {
    if (column + 2 + gbkWidth(word) > kScreenColumns) {
      out += line + "\n";
      line = std::string(static_cast<size_t>(indent), ' ') + word;
    } else {
      line += "  " + word;
    }
    column = gbkWidth(line);
  }
  return out + line;
}

// Two short screens side by side, the second from `column` on.
std::string sideBySide(const std::string& left, const std::string& right, int column) {
  std::string shortened = right.substr(2);  // its own indent is the gap
  if (left.find('\n') != std::string::npos || gbkWidth(left) + 2 > column ||
      column + gbkWidth(shortened) > kScreenColumns) {
    return left + "\n" + right + "\n";
  }
  return left + std::string(static_cast<size_t>(column - gbkWidth(left)), ' ') + shortened + "\n";
}

namespace {

// clang-format off
constexpr std::string_view kKeysHeading =
    "按键（每个菜单按一个键，字母不分大小写，只有“是否使用物品(y/n)”要小写的 y；装备名称和物品序号输入后按回车）：\n";

constexpr std::string_view kRules =
    "规则：\n"
    "  战斗中按菜单以外的任何键都算逃跑。\n"
    "  使用道具要花掉这一回合，对手不还手；道具增加的攻击和防御一直有效。\n"
    "  普通攻击有三分之一的机会造成双倍伤害，对手也一样；技能没有双倍伤害。\n"
    "  伤害要先减去对方的防御，最少为0；法力不足时技能无法释放，改为普通攻击，不消耗法力。\n"
    "  技能表里技能伤害为0的技能（如七十二变）不造成伤害，而是回复生命值。\n"
    "  不用打败当地的守护者，也能在角色的技能菜单里学它的技能。\n"
    "  每类装备（武器、防具、饰品）只能穿戴一件；已穿戴同类装备时提示“已穿戴该属性的装备”，请用“调整装备”更换。\n"
    "  普通攻击获胜会回满生命和法力，技能获胜不会。\n"
    "  战败或逃跑后双方恢复满血满蓝，除了用掉的道具什么也不会失去；按N再次挑战，按其他键退出战斗。\n"
    "  胜利得到守护者金钱的1到3倍和它全部的经验，还有五分之一的机会得到它的两件物品。继续游戏时从角色的家乡出发。\n"
    "  每25点经验升一级：等级+1，生命上限+25，法力上限+10，攻击+1，防御+1，生命和法力回满。\n"
    "记录：战斗记录（L）保存本次游戏最近的200条战斗和购买，不写入存档；启动时加上 --log 文件名，\n"
    "  每条记录同时写入这个文件。战绩（J）按存档里的胜利记录列出每个地点的守护者是否已被击败。\n";
// clang-format on

// What the help says of a screen's keys, one entry a key (a key told with
// the one before it, as A with D, once); empty words are left to the screen.
template <typename Rows>
std::vector<std::string> entries(const Rows& rows) {
  std::vector<std::string> said;
  for (const auto& row : rows) {
    if (row.help.empty() || (!said.empty() && said.back() == row.help)) continue;
    said.emplace_back(row.help);
  }
  return said;
}

std::string joined(const std::vector<std::string>& words, std::string_view between) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : std::string(between)) + word;
  return out;
}

// A menu entry followed by the keys of the screen it opens, in brackets.
template <typename Rows>
std::string opening(std::string entry, const Rows& rows, std::string_view between) {
  return entry + "（" + joined(entries(rows), between) + "）";
}

// Travel answers the route map's keys or the grid map's; the way back, the
// same on both, is told once at the end.
std::vector<std::string> travelEntries() {
  std::vector<std::string> both = entries(kRouteKeys);
  for (const std::string& word : entries(kGridKeys)) both.push_back(word);
  std::vector<std::string> once;
  for (size_t i = 0; i < both.size(); ++i) {
    bool toldLater = false;
    for (size_t j = i + 1; j < both.size(); ++j) toldLater = toldLater || both[j] == both[i];
    if (!toldLater) once.push_back(both[i]);
  }
  return {joined(once, "，")};
}

// The exploring screen's rows after its save and quit open the pages beside
// the commands it lists, each left with 0: the help says so once, counting them.
constexpr size_t pagesBesideTheCommands() {
  size_t pages = 0;
  bool beside = false;
  for (const auto& row : kExploreKeys) {
    pages += beside ? 1 : 0;
    beside = beside || row.action == ExploreAction::kSaveAndQuit;
  }
  return pages;
}
// The numbers the note may say, one character (three bytes) each.
constexpr std::string_view kCounted = "一两三四五六七八九";
static_assert(pagesBesideTheCommands() >= 1 && pagesBesideTheCommands() * 3 <= kCounted.size());

std::string besideTheCommands() {
  std::string note = "这三页都按 0 返回";
  note.replace(3, 3, kCounted.substr((pagesBesideTheCommands() - 1) * 3, 3));  // after 这
  return note;
}

std::string keyLines() {
  std::vector<std::string> exploring;
  for (const auto& row : kExploreKeys) {
    std::string word(row.help);
    // The bags, the fight's item list and the gear page the same way; the
    // bag key tells it for them all.
    if (row.action == ExploreAction::kItemBag) word = opening(word, kBagPageKeys, "  ");
    if (row.action == ExploreAction::kFightLog) word = opening(word, kFightLogKeys, "  ");
    exploring.push_back(word);
  }
  exploring.push_back(besideTheCommands());
  std::vector<std::string> character;
  for (const auto& row : kCharacterKeys) {
    std::string word(row.help);
    if (row.action == CharacterAction::kSkills) word = opening(word, kSkillKeys, "，");
    if (row.action == CharacterAction::kEquipment) word = opening(word, kEquipmentKeys, "  ");
    character.push_back(word);
  }
  std::string out;
  out += sideBySide(screenLine("标题", entries(kTitleKeys)),
                    screenLine("选择角色", entries(kHeroKeys)), 52);
  out += screenLine("探索", exploring) + "\n";
  out += screenLine("角色", character) + "\n";
  out += screenLine("战斗", entries(kFightKeys)) + "\n";
  out +=
      sideBySide(screenLine("移动", travelEntries()), screenLine("商店", entries(kShopKeys)), 67);
  return out;
}

}  // namespace

std::string_view helpText() {
  static const std::string kText = std::string(kKeysHeading) + keyLines() + std::string(kRules);
  return kText;
}

std::string helpScreen() {
  std::string out;
  appendColoured(out, Colour::kCyan, " 游戏说明");
  out += '\n';
  out += helpText();
  out += "按0返回";
  return out;
}
