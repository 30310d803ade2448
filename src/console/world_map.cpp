#include "console/world_map.h"

#include <array>
#include <span>

#include "console/colour.h"
#include "text/number.h"

namespace {

// Where a place stands on a map: the text picked out on one interior
// row. A place with a two-line label has two of these.
struct MapLabel {
  std::string_view place;
  int row = 0;
  std::string_view text;
  // Right after the dash "—" a highlighted label moves one column to the right,
  // into the blanks that follow it.
  bool shifted = false;
};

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
constexpr std::array kRouteLabels = {
    MapLabel{.place = "花果山", .row = 14, .text = "花果山"},
    MapLabel{.place = "龙宫", .row = 12, .text = "龙宫"},
    MapLabel{.place = "两界山", .row = 16, .text = "两界山"},
    MapLabel{.place = "大唐", .row = 12, .text = "大唐"},
    MapLabel{.place = "黑风山山洞", .row = 15, .text = "黑风山"},
    MapLabel{.place = "黑风山山洞", .row = 16, .text = "黑风洞"},
    MapLabel{.place = "观音禅院", .row = 14, .text = "观音禅院"},
    MapLabel{.place = "高老庄", .row = 12, .text = "高老庄"},
    MapLabel{.place = "浮屠山", .row = 10, .text = "浮屠山"},
    MapLabel{.place = "黄风岭", .row = 10, .text = "黄风岭"},
    MapLabel{.place = "黄风岭", .row = 11, .text = "黄风洞"},
    MapLabel{.place = "流沙河", .row = 8, .text = "流沙河"},
    MapLabel{.place = "万寿山", .row = 6, .text = "万寿山五庄观"},
    MapLabel{.place = "白虎岭", .row = 6, .text = "白虎岭"},
    MapLabel{.place = "宝象园", .row = 8, .text = "宝象园"},
    MapLabel{.place = "渡月洞", .row = 6, .text = "渡月洞"},
    MapLabel{.place = "平顶山", .row = 4, .text = "平顶山莲花洞"},
    MapLabel{.place = "火焰山", .row = 2, .text = "火焰山"},
    MapLabel{.place = "盘丝洞", .row = 0, .text = "盘丝洞"},
    MapLabel{.place = "玄音洞", .row = 0, .text = "玄音洞"},
    MapLabel{.place = "百脚山", .row = 2, .text = "百脚山"},
    MapLabel{.place = "大雷音寺", .row = 4, .text = "大雷音寺"},
};
static_assert(kRouteLabels.size() == 22);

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
constexpr std::array kGridLabels = {
    MapLabel{.place = "花果山", .row = 4, .text = "花果山"},
    MapLabel{.place = "龙宫", .row = 2, .text = "龙宫"},
    MapLabel{.place = "两界山", .row = 4, .text = "两界山", .shifted = true},
    MapLabel{.place = "大唐", .row = 6, .text = "大唐"},
    MapLabel{.place = "黑风山山洞", .row = 6, .text = "黑风山", .shifted = true},
    MapLabel{.place = "黑风山山洞", .row = 7, .text = "黑风洞"},
    MapLabel{.place = "观音禅院", .row = 8, .text = "观音禅院"},
    MapLabel{.place = "高老庄", .row = 6, .text = "高老庄"},
    MapLabel{.place = "浮屠山", .row = 6, .text = "浮屠山"},
    MapLabel{.place = "黄风岭", .row = 8, .text = "黄风岭"},
    MapLabel{.place = "黄风岭", .row = 9, .text = "黄风洞"},
    MapLabel{.place = "流沙河", .row = 4, .text = "流沙河"},
    MapLabel{.place = "万寿山", .row = 2, .text = "万寿山五庄观"},
    MapLabel{.place = "白虎岭", .row = 4, .text = "白虎岭"},
    MapLabel{.place = "宝象园", .row = 6, .text = "宝象园"},
    MapLabel{.place = "渡月洞", .row = 8, .text = "渡月洞"},
    MapLabel{.place = "平顶山", .row = 4, .text = "平顶山"},
    MapLabel{.place = "平顶山", .row = 5, .text = "莲花洞"},
    MapLabel{.place = "火焰山", .row = 2, .text = "火焰山"},
    MapLabel{.place = "盘丝洞", .row = 0, .text = "盘丝洞"},
    MapLabel{.place = "玄音洞", .row = 0, .text = "玄音洞"},
    MapLabel{.place = "百脚山", .row = 0, .text = "百脚山"},
    MapLabel{.place = "大雷音寺", .row = 0, .text = "大雷音寺"},
};
static_assert(kGridLabels.size() == 23);

template <size_t N>
constexpr bool noPlaceHasMoreThanTwoLabels(const std::array<MapLabel, N>& labels) {
  for (const MapLabel& label : labels) {
    int count = 0;
    for (const MapLabel& other : labels) count += other.place == label.place ? 1 : 0;
    if (count > 2) return false;
  }
  return true;
}
static_assert(noPlaceHasMoreThanTwoLabels(kRouteLabels) &&
              noPlaceHasMoreThanTwoLabels(kGridLabels));

struct MapArt {
  std::string_view top;
  std::string_view bottom;
  std::span<const std::string_view> rows;
  std::span<const MapLabel> labels;
};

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

void appendCyan(std::string& out, std::string_view text) {
  if (!text.empty()) appendColoured(out, Colour::kCyan, text);
}

// One interior row with `label` in bright yellow and the rest in cyan.
void appendHighlightedRow(std::string& out, std::string_view row, const MapLabel& label) {
  size_t at = row.find(label.text);
  std::string_view before = row.substr(0, at);
  std::string_view after = row.substr(at + label.text.size());
  appendCyan(out, before);
  if (label.shifted) {
    size_t blanks = after.find_first_not_of(' ');
    if (blanks == std::string_view::npos) blanks = after.size();
    std::string lit(1, ' ');
    lit += label.text;
    lit.append(blanks - 1, ' ');
    after.remove_prefix(blanks);
    appendColoured(out, Colour::kBrightYellow, lit);
  } else {
    appendColoured(out, Colour::kBrightYellow, label.text);
  }
  appendCyan(out, after);
}

std::string drawMap(const MapArt& art, std::string_view current) {
  // A place has one label, or two on the rows of a two-line name.
  std::array<const MapLabel*, 2> labels{};
  size_t found = 0;
  for (const MapLabel& label : art.labels) {
    if (label.place == current) labels[found++] = &label;
  }
  if (found == 0) return {};
  auto labelOn = [&](int row) -> const MapLabel* {
    for (size_t i = 0; i < found; ++i) {
      if (labels[i]->row == row) return labels[i];
    }
    return nullptr;
  };

  std::string out;
  out.reserve(2048);
  out += art.top;
  out += '\n';
  for (size_t row = 0; row < art.rows.size(); ++row) {
    out += "      ║";
    if (const MapLabel* label = labelOn(static_cast<int>(row))) {
      appendHighlightedRow(out, art.rows[row], *label);
    } else {
      appendCyan(out, art.rows[row]);
    }
    out += "║\n";
  }
  out += art.bottom;
  out += '\n';
  return out;
}

}  // namespace

std::string drawRouteMap(std::string_view current) { return drawMap(kRouteMap, current); }

std::string drawGridMap(std::string_view current) { return drawMap(kGridMap, current); }

std::string drawWorldMap(int mapStyle, std::string_view current) {
  return mapStyle == 1 ? drawRouteMap(current) : drawGridMap(current);
}

std::string destinationList(const std::vector<std::string_view>& places) {
  std::string out = "可前往的地点：";
  for (size_t i = 0; i < places.size(); ++i) {
    out += colourStart(Colour::kGreen);
    appendNumber(out, static_cast<int64_t>(i + 1));
    out += '.';
    out += kColourEnd;
    out += places[i];
    out += ' ';
  }
  appendColoured(out, Colour::kRed, "0.");
  out += "返回上级菜单\n请输入你想前往的地点序号：";
  return out;
}
