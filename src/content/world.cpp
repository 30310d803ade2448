#include "content/world.h"

#include <array>
#include <cstddef>
#include <string>

namespace {

struct PlaceRow {
  std::string_view name;
  std::string_view description;
  std::string_view guardian;
};

// A link's ends are positions in the place table.
struct LinkRow {
  int a = 0;
  int b = 0;
};

// clang-format off
constexpr std::array kPlaces = {
    PlaceRow{.name = "花果山", .description = "鸟语花香，冰川山峰，仙气缭绕", .guardian = "六耳猕猴"},
    PlaceRow{.name = "火焰山", .description = "八百里火焰，寸草不生", .guardian = "铁扇公主"},
    PlaceRow{.name = "流沙河", .description = "鸿毛不浮，芦花定沉", .guardian = "灵虚子"},
    PlaceRow{.name = "雷音寺", .description = "谷虚繁地籁，境寂散天香", .guardian = "熊黑"},
    PlaceRow{.name = "大唐", .description = "千官肃事，万国归宗", .guardian = "白衣修士"},
    PlaceRow{.name = "黑风山山洞", .description = "万壑争流，千崖竞秀", .guardian = "熊黑"},
    PlaceRow{.name = "观音禅院", .description = "佛光普照，古色古香", .guardian = "金池长老"},
    PlaceRow{.name = "高老庄", .description = "民风淳朴，暗藏玄机", .guardian = "辟尘大王"},
    PlaceRow{.name = "大雷音寺", .description = "寺中含山，山中藏寺", .guardian = "如来佛祖（黑化版）"},
    PlaceRow{.name = "浮屠山", .description = "青松碧桧，绿柳红桃", .guardian = "红孩儿"},
    PlaceRow{.name = "黄风岭", .description = "顶接青霄，南见深涧", .guardian = "黄风怪"},
    PlaceRow{.name = "万寿山", .description = "人间仙境，仙气漫漫", .guardian = "镇元子"},
    PlaceRow{.name = "百脚山", .description = "高耸入云，险象环生", .guardian = "玉兔（异化版）"},
    PlaceRow{.name = "玄音洞", .description = "三王称霸，自立山头", .guardian = "避暑大王"},
    PlaceRow{.name = "盘丝洞", .description = "美女如云，金屋藏娇", .guardian = "蜘蛛精"},
    PlaceRow{.name = "宝象园", .description = "瑞祥吉兆，亭台楼阁", .guardian = "辟尘大王"},
    PlaceRow{.name = "渡月洞", .description = "暗无天日，杂草丛生", .guardian = "黄袍怪"},
    PlaceRow{.name = "龙宫", .description = "奇珍异宝，金碧辉煌", .guardian = "东海龙王"},
    PlaceRow{.name = "两界山", .description = "明月出天山，苍茫云海间", .guardian = "白龙马"},
    PlaceRow{.name = "平顶山", .description = "巍巍峻岭，削削尖峰", .guardian = "金银双角"},
    PlaceRow{.name = "白虎岭", .description = "峰岩重叠，涧壑湾环", .guardian = "白骨精"},
};

// The order of the links is the order of every place's travel list.
constexpr std::array kLinks = {
    LinkRow{.a = 0, .b = 17},   // 花果山–龙宫
    LinkRow{.a = 0, .b = 18},   // 花果山–两界山
    LinkRow{.a = 0, .b = 4},    // 花果山–大唐
    LinkRow{.a = 4, .b = 6},    // 大唐–观音禅院
    LinkRow{.a = 4, .b = 5},    // 大唐–黑风山山洞
    LinkRow{.a = 4, .b = 8},    // 大唐–大雷音寺
    LinkRow{.a = 4, .b = 7},    // 大唐–高老庄
    LinkRow{.a = 8, .b = 12},   // 大雷音寺–百脚山
    LinkRow{.a = 12, .b = 13},  // 百脚山–玄音洞
    LinkRow{.a = 13, .b = 14},  // 玄音洞–盘丝洞
    LinkRow{.a = 14, .b = 1},   // 盘丝洞–火焰山
    LinkRow{.a = 1, .b = 19},   // 火焰山–平顶山
    LinkRow{.a = 19, .b = 20},  // 平顶山–白虎岭
    LinkRow{.a = 20, .b = 15},  // 白虎岭–宝象园
    LinkRow{.a = 15, .b = 16},  // 宝象园–渡月洞
    LinkRow{.a = 20, .b = 2},   // 白虎岭–流沙河
    LinkRow{.a = 2, .b = 11},   // 流沙河–万寿山
    LinkRow{.a = 2, .b = 9},    // 流沙河–浮屠山
    LinkRow{.a = 9, .b = 10},   // 浮屠山–黄风岭
    LinkRow{.a = 9, .b = 7},    // 浮屠山–高老庄
};

// Where the keys lead on the grid map. The grid draws no road between 大唐 and
// 大雷音寺, so that link has no key either way.
constexpr std::array kDirections = {
    Directions{.place = "花果山", .w = "龙宫", .a = "", .s = "大唐", .d = "两界山"},
    Directions{.place = "龙宫", .w = "", .a = "", .s = "花果山", .d = ""},
    Directions{.place = "两界山", .w = "", .a = "花果山", .s = "", .d = ""},
    Directions{.place = "大唐", .w = "花果山", .a = "高老庄", .s = "观音禅院", .d = "黑风山山洞"},
    Directions{.place = "黑风山山洞", .w = "", .a = "大唐", .s = "", .d = ""},
    Directions{.place = "观音禅院", .w = "大唐", .a = "", .s = "", .d = ""},
    Directions{.place = "高老庄", .w = "", .a = "浮屠山", .s = "", .d = "大唐"},
    Directions{.place = "浮屠山", .w = "流沙河", .a = "", .s = "黄风岭", .d = "高老庄"},
    Directions{.place = "黄风岭", .w = "浮屠山", .a = "", .s = "", .d = ""},
    Directions{.place = "流沙河", .w = "万寿山", .a = "白虎岭", .s = "浮屠山", .d = ""},
    Directions{.place = "万寿山", .w = "", .a = "", .s = "流沙河", .d = ""},
    Directions{.place = "白虎岭", .w = "", .a = "平顶山", .s = "宝象园", .d = "流沙河"},
    Directions{.place = "宝象园", .w = "白虎岭", .a = "", .s = "渡月洞", .d = ""},
    Directions{.place = "渡月洞", .w = "宝象园", .a = "", .s = "", .d = ""},
    Directions{.place = "平顶山", .w = "火焰山", .a = "", .s = "", .d = "白虎岭"},
    Directions{.place = "火焰山", .w = "盘丝洞", .a = "", .s = "平顶山", .d = ""},
    Directions{.place = "盘丝洞", .w = "", .a = "", .s = "火焰山", .d = "玄音洞"},
    Directions{.place = "玄音洞", .w = "", .a = "盘丝洞", .s = "", .d = "百脚山"},
    Directions{.place = "百脚山", .w = "", .a = "玄音洞", .s = "", .d = "大雷音寺"},
    Directions{.place = "大雷音寺", .w = "", .a = "百脚山", .s = "", .d = ""},
};
// clang-format on

static_assert(kPlaces.size() == 21);
static_assert(kLinks.size() == 20);
static_assert(kDirections.size() == 20);

constexpr bool everyLinkJoinsTwoPlaces() {
  for (const LinkRow& link : kLinks) {
    if (link.a < 0 || link.b < 0) return false;
    if (static_cast<size_t>(link.a) >= kPlaces.size()) return false;
    if (static_cast<size_t>(link.b) >= kPlaces.size()) return false;
  }
  return true;
}
static_assert(everyLinkJoinsTwoPlaces());

}  // namespace

void WorldMap::connect(int a, int b) {
  Place& first = places.at(static_cast<size_t>(a));
  Place& second = places.at(static_cast<size_t>(b));
  first.addNeighbour(second);
  second.addNeighbour(first);
}

const Place& WorldMap::find(std::string_view name) const {
  for (const Place& place : places) {
    if (place.name == name) return place;
  }
  static const Place kNowhere;
  return kNowhere;
}

WorldMap buildWorld(const BossRoster& roster) {
  WorldMap world;
  // The links point into this storage: it must be final before the first link.
  world.places.reserve(kPlaces.size());
  for (const PlaceRow& row : kPlaces) {
    world.places.emplace_back(std::string(row.name), std::string(row.description),
                              roster.byName(row.guardian));
  }
  for (const LinkRow& link : kLinks) world.connect(link.a, link.b);
  return world;
}

const Directions* directionsFrom(std::string_view place) {
  for (const Directions& row : kDirections) {
    if (row.place == place) return &row;
  }
  return nullptr;
}
