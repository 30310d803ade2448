#include "content/world.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "content/boss_table.h"
#include "content/table_rows.h"
#include "text/width.h"

namespace {

using content::NameIn;

// clang-format off
constexpr std::array<std::string_view, 17> kRouteRows = {
    R"m(                玄音洞---盘丝洞                 )m",
    R"m(               /            |                   )m",
    R"m(          百脚山          火焰山                )m",
    R"m(           /                  \                 )m",
    R"m(大雷音寺__/                    平顶山莲花洞     )m",
    R"m(                                 /              )m",
    R"m(              万寿山五庄观    白虎岭_    渡月洞 )m",
    R"m(                       \     /       \     |    )m",
    R"m(                        流沙河        \_ 宝象园 )m",
    R"m(                         /                      )m",
    R"m(                       浮屠山---黄风岭          )m",
    R"m(                          \       黄风洞        )m",
    R"m(   龙宫__         大唐---高老庄                 )m",
    R"m(         \      _/ |  \__                       )m",
    R"m(          花果山    \    观音禅院               )m",
    R"m(          /       黑风山                        )m",
    R"m(      两界山      黑风洞                        )m",
};

constexpr std::array<std::string_view, 10> kGridRows = {
    R"m(  盘丝洞--玄音洞--百脚山--大雷音寺                )m",
    R"m(    |                                             )m",
    R"m(  火焰山        万寿山五庄观       龙宫           )m",
    R"m(    |                |              |             )m",
    R"m(  平顶山--白虎岭---流沙河         花果山—两界山  )m",
    R"m(  莲花洞    |        |              |             )m",
    R"m(          宝象园   浮屠山--高老庄--大唐—黑风山   )m",
    R"m(            |        |              |      黑风洞 )m",
    R"m(          渡月洞   黄风岭        观音禅院         )m",
    R"m(                   黄风洞                         )m",
};
// clang-format on

// The position of the first row of a picture not as wide as its first row
// (by the width rule), or -1: the frame's right edge stands after the rows.
template <typename Rows>
constexpr int rowOfAnotherWidth(const Rows& rows) {
  for (size_t row = 0; row < rows.size(); ++row) {
    if (gbkWidth(rows[row]) != gbkWidth(rows[0])) return static_cast<int>(row);
  }
  return -1;
}
static_assert(content::noRowBreaks<rowOfAnotherWidth(kRouteRows)>(), "a route map row's width");
static_assert(content::noRowBreaks<rowOfAnotherWidth(kGridRows)>(), "a grid map row's width");

// The row of `rows` that shows `text`: it must stand on the picture exactly once.
template <typename Rows>
constexpr int rowShowing(const Rows& rows, std::string_view text) {
  int found = -1;
  for (size_t row = 0; row < rows.size(); ++row) {
    size_t at = rows[row].find(text);
    if (at == std::string_view::npos) continue;
    if (found >= 0 || rows[row].find(text, at + 1) != std::string_view::npos) {
      throw "this label stands more than once on its map";
    }
    found = static_cast<int>(row);
  }
  if (found < 0) throw "this label is not on its map";
  return found;
}

// For the one place no map shows.
struct OffTheMaps {};

// A place's label on the map of `kRows`: one text, or two on the rows of a
// two-line name, each checked to stand on the picture.
template <const auto& kRows>
struct Labels {
  // The second text is empty for a one-line label, both for none.
  std::array<std::string_view, 2> texts;

  consteval Labels(const char* text) : texts{shown(text), ""} {}
  consteval Labels(const char* first, const char* second) : texts{shown(first), shown(second)} {}
  consteval Labels(OffTheMaps) : texts{"", ""} {}

  static consteval std::string_view shown(std::string_view text) {
    rowShowing(kRows, text);
    return text;
  }
};

// A place: its guardian is a boss of the bosses' table, and it has its labels
// on both maps (the compiler wants both).
struct PlaceRow {
  std::string_view name;
  std::string_view description;
  NameIn<content::kBosses> guardian;
  Labels<kRouteRows> route;
  Labels<kGridRows> grid;
};

// clang-format off
constexpr std::array kPlaces = {
    PlaceRow{.name = "花果山", .description = "鸟语花香，冰川山峰，仙气缭绕", .guardian = "六耳猕猴", .route = "花果山", .grid = "花果山"},
    PlaceRow{.name = "火焰山", .description = "八百里火焰，寸草不生", .guardian = "铁扇公主", .route = "火焰山", .grid = "火焰山"},
    PlaceRow{.name = "流沙河", .description = "鸿毛不浮，芦花定沉", .guardian = "灵虚子", .route = "流沙河", .grid = "流沙河"},
    PlaceRow{.name = "雷音寺", .description = "谷虚繁地籁，境寂散天香", .guardian = "熊黑", .route = OffTheMaps{}, .grid = OffTheMaps{}},
    PlaceRow{.name = "大唐", .description = "千官肃事，万国归宗", .guardian = "白衣修士", .route = "大唐", .grid = "大唐"},
    PlaceRow{.name = "黑风山山洞", .description = "万壑争流，千崖竞秀", .guardian = "熊黑", .route = {"黑风山", "黑风洞"}, .grid = {"黑风山", "黑风洞"}},
    PlaceRow{.name = "观音禅院", .description = "佛光普照，古色古香", .guardian = "金池长老", .route = "观音禅院", .grid = "观音禅院"},
    PlaceRow{.name = "高老庄", .description = "民风淳朴，暗藏玄机", .guardian = "辟尘大王", .route = "高老庄", .grid = "高老庄"},
    PlaceRow{.name = "大雷音寺", .description = "寺中含山，山中藏寺", .guardian = "如来佛祖（黑化版）", .route = "大雷音寺", .grid = "大雷音寺"},
    PlaceRow{.name = "浮屠山", .description = "青松碧桧，绿柳红桃", .guardian = "红孩儿", .route = "浮屠山", .grid = "浮屠山"},
    PlaceRow{.name = "黄风岭", .description = "顶接青霄，南见深涧", .guardian = "黄风怪", .route = {"黄风岭", "黄风洞"}, .grid = {"黄风岭", "黄风洞"}},
    PlaceRow{.name = "万寿山", .description = "人间仙境，仙气漫漫", .guardian = "镇元子", .route = "万寿山五庄观", .grid = "万寿山五庄观"},
    PlaceRow{.name = "百脚山", .description = "高耸入云，险象环生", .guardian = "玉兔（异化版）", .route = "百脚山", .grid = "百脚山"},
    PlaceRow{.name = "玄音洞", .description = "三王称霸，自立山头", .guardian = "避暑大王", .route = "玄音洞", .grid = "玄音洞"},
    PlaceRow{.name = "盘丝洞", .description = "美女如云，金屋藏娇", .guardian = "蜘蛛精", .route = "盘丝洞", .grid = "盘丝洞"},
    PlaceRow{.name = "宝象园", .description = "瑞祥吉兆，亭台楼阁", .guardian = "辟尘大王", .route = "宝象园", .grid = "宝象园"},
    PlaceRow{.name = "渡月洞", .description = "暗无天日，杂草丛生", .guardian = "黄袍怪", .route = "渡月洞", .grid = "渡月洞"},
    PlaceRow{.name = "龙宫", .description = "奇珍异宝，金碧辉煌", .guardian = "东海龙王", .route = "龙宫", .grid = "龙宫"},
    PlaceRow{.name = "两界山", .description = "明月出天山，苍茫云海间", .guardian = "白龙马", .route = "两界山", .grid = "两界山"},
    PlaceRow{.name = "平顶山", .description = "巍巍峻岭，削削尖峰", .guardian = "金银双角", .route = "平顶山莲花洞", .grid = {"平顶山", "莲花洞"}},
    PlaceRow{.name = "白虎岭", .description = "峰岩重叠，涧壑湾环", .guardian = "白骨精", .route = "白虎岭", .grid = "白虎岭"},
};
// clang-format on

// The key that steps along a road on the grid map, from the link's first
// place to its second (the opposite key leads back); none where the grid
// draws no road.
struct GridKey {
  char key = 0;

  constexpr GridKey() = default;
  consteval GridKey(char letter) : key(letter) {
    if (std::string_view("WASD").find(letter) == std::string_view::npos) {
      throw "a grid key is 'W', 'A', 'S' or 'D'";
    }
  }
};

// A road between two places. Every place's travel list follows the order of
// the links; a hidden road is not offered from its first place (only the way
// back from the second is).
struct LinkRow {
  NameIn<kPlaces> from;
  NameIn<kPlaces> to;
  GridKey key = {};  // none: the road is not on the grid map
  bool hidden = false;
};

// clang-format off
constexpr std::array kLinks = {
    LinkRow{.from = "花果山", .to = "龙宫", .key = 'W'},
    LinkRow{.from = "花果山", .to = "两界山", .key = 'D'},
    LinkRow{.from = "花果山", .to = "大唐", .key = 'S'},
    LinkRow{.from = "大唐", .to = "观音禅院", .key = 'S'},
    LinkRow{.from = "大唐", .to = "黑风山山洞", .key = 'D'},
    LinkRow{.from = "大唐", .to = "大雷音寺", .hidden = true},
    LinkRow{.from = "大唐", .to = "高老庄", .key = 'A'},
    LinkRow{.from = "大雷音寺", .to = "百脚山", .key = 'A'},
    LinkRow{.from = "百脚山", .to = "玄音洞", .key = 'A'},
    LinkRow{.from = "玄音洞", .to = "盘丝洞", .key = 'A'},
    LinkRow{.from = "盘丝洞", .to = "火焰山", .key = 'S'},
    LinkRow{.from = "火焰山", .to = "平顶山", .key = 'S'},
    LinkRow{.from = "平顶山", .to = "白虎岭", .key = 'D'},
    LinkRow{.from = "白虎岭", .to = "宝象园", .key = 'S'},
    LinkRow{.from = "宝象园", .to = "渡月洞", .key = 'S'},
    LinkRow{.from = "白虎岭", .to = "流沙河", .key = 'D'},
    LinkRow{.from = "流沙河", .to = "万寿山", .key = 'W'},
    LinkRow{.from = "流沙河", .to = "浮屠山", .key = 'S'},
    LinkRow{.from = "浮屠山", .to = "黄风岭", .key = 'S'},
    LinkRow{.from = "浮屠山", .to = "高老庄", .key = 'D'},
};
// clang-format on

constexpr char oppositeKey(char key) {
  switch (key) {
    case 'W': return 'S';
    case 'A': return 'D';
    case 'S': return 'W';
    case 'D': return 'A';
    default: return 0;
  }
}

constexpr std::string_view& keyOf(Directions& row, char key) {
  switch (key) {
    case 'W': return row.w;
    case 'A': return row.a;
    case 'S': return row.s;
    default: return row.d;
  }
}

// The position of the first link that gives a place a second road on one
// key, or -1.
constexpr int linkGivingAKeyTwice() {
  auto sameRoad = [](std::string_view p, char k, std::string_view q, char l) {
    return k != 0 && p == q && k == l;
  };
  for (size_t i = 0; i < kLinks.size(); ++i) {
    const LinkRow& a = kLinks[i];
    for (size_t j = 0; j < i; ++j) {
      const LinkRow& b = kLinks[j];
      const char aKey = a.key.key;
      const char bKey = b.key.key;
      if (sameRoad(a.from, aKey, b.from, bKey) || sameRoad(a.from, aKey, b.to, oppositeKey(bKey)) ||
          sameRoad(a.to, oppositeKey(aKey), b.from, bKey) ||
          sameRoad(a.to, oppositeKey(aKey), b.to, oppositeKey(bKey))) {
        return static_cast<int>(i);
      }
    }
  }
  return -1;
}
static_assert(content::noRowBreaks<linkGivingAKeyTwice()>(), "a place has two roads on one key");

// The position of the first place whose name an earlier place has, or -1.
constexpr int placeNamedTwice() {
  for (size_t i = 0; i < kPlaces.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (kPlaces[i].name == kPlaces[j].name) return static_cast<int>(i);
    }
  }
  return -1;
}
static_assert(content::noRowBreaks<placeNamedTwice()>(), "two places have one name");

// The position of a place in `kPlaces`. Only the links ask, while they are
// compiled, and their names are places: any other stops the build.
consteval size_t positionOf(std::string_view place) {
  for (size_t i = 0; i < kPlaces.size(); ++i) {
    if (kPlaces[i].name == place) return i;
  }
  throw "a link names no place";
}

// Where each link leads, as positions in `kPlaces`.
struct LinkEnds {
  size_t from;
  size_t to;
  bool hidden;
};

consteval std::array<LinkEnds, kLinks.size()> endsOfLinks() {
  std::array<LinkEnds, kLinks.size()> ends{};
  for (size_t i = 0; i < kLinks.size(); ++i) {
    ends[i] = {positionOf(kLinks[i].from), positionOf(kLinks[i].to), kLinks[i].hidden};
  }
  return ends;
}
constexpr std::array kLinkEnds = endsOfLinks();

// Every place's row of keys, made from the links.
consteval std::array<Directions, kPlaces.size()> directionsOfLinks() {
  std::array<Directions, kPlaces.size()> rows{};
  for (size_t i = 0; i < kPlaces.size(); ++i) rows[i].place = kPlaces[i].name;
  for (const LinkRow& link : kLinks) {
    if (link.key.key == 0) continue;
    keyOf(rows[positionOf(link.from)], link.key.key) = link.to;
    keyOf(rows[positionOf(link.to)], oppositeKey(link.key.key)) = link.from;
  }
  return rows;
}
constexpr std::array kDirections = directionsOfLinks();

enum class Map { kRoute, kGrid };

constexpr const std::array<std::string_view, 2>& labelTexts(const PlaceRow& place, Map map) {
  return map == Map::kRoute ? place.route.texts : place.grid.texts;
}

// How many labels the places have on one map.
constexpr size_t labelCount(Map map) {
  size_t count = 0;
  for (const PlaceRow& place : kPlaces) {
    for (std::string_view text : labelTexts(place, map)) count += text.empty() ? 0 : 1;
  }
  return count;
}

// The labels of one map, found on its picture.
template <size_t kCount, typename Rows>
constexpr std::array<MapLabel, kCount> labelsOn(Map map, const Rows& rows) {
  std::array<MapLabel, kCount> labels{};
  size_t next = 0;
  for (const PlaceRow& place : kPlaces) {
    for (std::string_view text : labelTexts(place, map)) {
      if (text.empty()) continue;
      const int row = rowShowing(rows, text);
      const std::string_view line = rows[static_cast<size_t>(row)];
      labels[next++] = MapLabel{.place = place.name,
                                .row = row,
                                .text = text,
                                .shifted = line.substr(0, line.find(text)).ends_with("—")};
    }
  }
  return labels;
}

constexpr auto kRouteLabels = labelsOn<labelCount(Map::kRoute)>(Map::kRoute, kRouteRows);
constexpr auto kGridLabels = labelsOn<labelCount(Map::kGrid)>(Map::kGrid, kGridRows);

constexpr MapArt kRouteMap = {
    .top = "地图：╔════════════════════════╗",
    .bottom = "      ╚════════════════════════╝",
    .rows = kRouteRows,
    .labels = kRouteLabels,
};

constexpr MapArt kGridMap = {
    .top = "地图：╔═════════════════════════╗",
    .bottom = "      ╚═════════════════════════╝",
    .rows = kGridRows,
    .labels = kGridLabels,
};

// Every name the game looks up comes from the tables (a hero's home, a road,
// a key of the grid map), so a name they do not know is a fault in the game:
// it ends the run as any other fault does (the hero saved, the fault told),
// rather than playing on somewhere else.
[[noreturn]] void unknownPlace(std::string_view name) {
  throw std::logic_error("no place of the world is named \"" + std::string(name) + "\"");
}

}  // namespace

const Place& WorldMap::find(std::string_view name) const {
  for (const Place& place : places) {
    if (place.name == name) return place;
  }
  unknownPlace(name);
}

WorldMap buildWorld(const BossRoster& roster) {
  WorldMap world;
  // The roads point into this storage: it must be final before the first road.
  world.places.reserve(kPlaces.size());
  for (const PlaceRow& row : kPlaces) {
    world.places.emplace_back(std::string(row.name), std::string(row.description),
                              roster.byName(row.guardian));
  }
  for (const LinkEnds& link : kLinkEnds) {
    Place& from = world.places[link.from];
    Place& to = world.places[link.to];
    from.neighbours.push_back(&to);
    to.neighbours.push_back(&from);
    if (link.hidden) from.hiddenRoads.push_back(&to);
  }
  return world;
}

const Directions& directionsFrom(std::string_view place) {
  for (const Directions& row : kDirections) {
    if (row.place == place) return row;
  }
  unknownPlace(place);
}

const MapArt& worldMapArt(int mapStyle) { return mapStyle == 1 ? kRouteMap : kGridMap; }
