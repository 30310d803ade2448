#include "console/world_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/colour_pieces.h"
#include "text/width.h"

namespace {

// The two pictures as a player reads them, with no place current.
constexpr std::string_view kRoutePicture = R"m(地图：╔════════════════════════╗
      ║                玄音洞---盘丝洞                 ║
      ║               /            |                   ║
      ║          百脚山          火焰山                ║
      ║           /                  \                 ║
      ║大雷音寺__/                    平顶山莲花洞     ║
      ║                                 /              ║
      ║              万寿山五庄观    白虎岭_    渡月洞 ║
      ║                       \     /       \     |    ║
      ║                        流沙河        \_ 宝象园 ║
      ║                         /                      ║
      ║                       浮屠山---黄风岭          ║
      ║                          \       黄风洞        ║
      ║   龙宫__         大唐---高老庄                 ║
      ║         \      _/ |  \__                       ║
      ║          花果山    \    观音禅院               ║
      ║          /       黑风山                        ║
      ║      两界山      黑风洞                        ║
      ╚════════════════════════╝
)m";

constexpr std::string_view kGridPicture = R"m(地图：╔═════════════════════════╗
      ║  盘丝洞--玄音洞--百脚山--大雷音寺                ║
      ║    |                                             ║
      ║  火焰山        万寿山五庄观       龙宫           ║
      ║    |                |              |             ║
      ║  平顶山--白虎岭---流沙河         花果山—两界山  ║
      ║  莲花洞    |        |              |             ║
      ║          宝象园   浮屠山--高老庄--大唐—黑风山   ║
      ║            |        |              |      黑风洞 ║
      ║          渡月洞   黄风岭        观音禅院         ║
      ║                   黄风洞                         ║
      ╚═════════════════════════╝
)m";

struct PlaceCase {
  std::string_view place;
  std::vector<std::string> routeYellow;
  std::vector<std::string> gridYellow;
};

const std::vector<PlaceCase>& placeCases() {
  static const std::vector<PlaceCase> cases = {
      {"花果山", {"花果山"}, {"花果山"}},
      {"龙宫", {"龙宫"}, {"龙宫"}},
      {"两界山", {"两界山"}, {" 两界山 "}},
      {"大唐", {"大唐"}, {"大唐"}},
      {"黑风山山洞", {"黑风山", "黑风洞"}, {" 黑风山  ", "黑风洞"}},
      {"观音禅院", {"观音禅院"}, {"观音禅院"}},
      {"高老庄", {"高老庄"}, {"高老庄"}},
      {"浮屠山", {"浮屠山"}, {"浮屠山"}},
      {"黄风岭", {"黄风岭", "黄风洞"}, {"黄风岭", "黄风洞"}},
      {"流沙河", {"流沙河"}, {"流沙河"}},
      {"万寿山", {"万寿山五庄观"}, {"万寿山五庄观"}},
      {"白虎岭", {"白虎岭"}, {"白虎岭"}},
      {"宝象园", {"宝象园"}, {"宝象园"}},
      {"渡月洞", {"渡月洞"}, {"渡月洞"}},
      {"平顶山", {"平顶山莲花洞"}, {"平顶山", "莲花洞"}},
      {"火焰山", {"火焰山"}, {"火焰山"}},
      {"盘丝洞", {"盘丝洞"}, {"盘丝洞"}},
      {"玄音洞", {"玄音洞"}, {"玄音洞"}},
      {"百脚山", {"百脚山"}, {"百脚山"}},
      {"大雷音寺", {"大雷音寺"}, {"大雷音寺"}},
  };
  return cases;
}

// What the grid picture reads with the place current: its two labels after
// the dash stand one column further right.
std::string gridPictureFor(std::string_view place) {
  std::string picture(kGridPicture);
  auto shift = [&picture](std::string_view from, std::string_view to) {
    picture.replace(picture.find(from), from.size(), to);
  };
  if (place == "两界山") shift("—两界山  ", "— 两界山 ");
  if (place == "黑风山山洞") shift("—黑风山   ", "— 黑风山  ");
  return picture;
}

void expectHighlight(std::string_view drawn, std::string_view picture,
                     const std::vector<std::string>& yellow) {
  EXPECT_EQ(plainText(drawn), picture);
  std::vector<std::string> lit;
  for (const ColourPiece& piece : colourPieces(drawn)) {
    EXPECT_FALSE(piece.text.empty());
    if (piece.code == "1;33") {
      lit.push_back(piece.text);
    } else if (!piece.code.empty()) {
      EXPECT_EQ(piece.code, "0;36") << piece.text;
    }
  }
  EXPECT_EQ(lit, yellow);
}

TEST(WorldMap, PicksOutOnlyTheCurrentPlacesLabelInBrightYellow) {
  for (const PlaceCase& c : placeCases()) {
    SCOPED_TRACE(c.place);
    expectHighlight(drawRouteMap(c.place), kRoutePicture, c.routeYellow);
    expectHighlight(drawGridMap(c.place), gridPictureFor(c.place), c.gridYellow);
  }
}

// Every interior line: plain framing, the interior in cyan, plain closing bar.
void expectFraming(std::string_view drawn, size_t interiorLines) {
  std::vector<std::string> lines = splitLines(drawn);
  ASSERT_EQ(lines.size(), interiorLines + 2);
  EXPECT_EQ(colourPieces(lines.front()).size(), 1u);
  EXPECT_EQ(colourPieces(lines.back()).size(), 1u);
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::vector<ColourPiece> pieces = colourPieces(lines[i]);
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces.front(), (ColourPiece{"", "      ║"}));
    EXPECT_EQ(pieces.back(), (ColourPiece{"", "║"}));
    for (size_t p = 1; p + 1 < pieces.size(); ++p) EXPECT_FALSE(pieces[p].code.empty());
  }
}

TEST(WorldMap, FramesAPlainBorderAroundAColouredInterior) {
  for (const PlaceCase& c : placeCases()) {
    SCOPED_TRACE(c.place);
    expectFraming(drawRouteMap(c.place), 17);
    expectFraming(drawGridMap(c.place), 10);
  }
}

TEST(WorldMap, TheRouteMapsBordersAreAsWideAsItsInterior) {
  std::vector<std::string> route = splitLines(kRoutePicture);
  EXPECT_EQ(route.front(), "地图：╔════════════════════════╗");
  EXPECT_EQ(route.back(), "      ╚════════════════════════╝");
  for (const std::string& line : route) EXPECT_EQ(gbkWidth(line), 6 + 2 + 48 + 2) << line;
}

TEST(WorldMap, TheGridMapsBordersAreAsWideAsItsInterior) {
  std::vector<std::string> grid = splitLines(kGridPicture);
  EXPECT_EQ(grid.front(), "地图：╔═════════════════════════╗");
  EXPECT_EQ(grid.back(), "      ╚═════════════════════════╝");
  for (const std::string& line : grid) EXPECT_EQ(gbkWidth(line), 6 + 2 + 50 + 2) << line;
}

TEST(WorldMap, CutsALabelLineIntoCyanYellowCyanLeavingOutEmptyPieces) {
  struct LineCase {
    std::string drawn;
    size_t line;
    std::string expected;
  };
  const std::vector<LineCase> cases = {
      {drawRouteMap("花果山"), 15,
       "      ║\x1b[0;36m          \x1b[0m\x1b[1;33m花果山\x1b[0m"
       "\x1b[0;36m    \\    观音禅院               \x1b[0m║"},
      {drawRouteMap("大雷音寺"), 5,
       "      ║\x1b[1;33m大雷音寺\x1b[0m\x1b[0;36m__/                    平顶山莲花洞     "
       "\x1b[0m║"},
      {drawRouteMap("渡月洞"), 7,
       "      ║\x1b[0;36m              万寿山五庄观    白虎岭_    \x1b[0m"
       "\x1b[1;33m渡月洞\x1b[0m\x1b[0;36m \x1b[0m║"},
      {drawRouteMap("渡月洞"), 8,
       "      ║\x1b[0;36m                       \\     /       \\     |    \x1b[0m║"},
      {drawGridMap("两界山"), 5,
       "      ║\x1b[0;36m  平顶山--白虎岭---流沙河         花果山—\x1b[0m"
       "\x1b[1;33m 两界山 \x1b[0m║"},
      {drawGridMap("黑风山山洞"), 7,
       "      ║\x1b[0;36m          宝象园   浮屠山--高老庄--大唐—\x1b[0m"
       "\x1b[1;33m 黑风山  \x1b[0m║"},
      {drawGridMap("大唐"), 7,
       "      ║\x1b[0;36m          宝象园   浮屠山--高老庄--\x1b[0m\x1b[1;33m大唐\x1b[0m"
       "\x1b[0;36m—黑风山   \x1b[0m║"},
  };
  for (const LineCase& c : cases) {
    std::vector<std::string> lines = splitLines(c.drawn);
    ASSERT_GT(lines.size(), c.line);
    EXPECT_EQ(lines[c.line], c.expected);
  }
}

TEST(WorldMap, DrawsNothingForANameThePicturesDoNotShow) {
  for (std::string_view name : {"雷音寺", "", "长安", "黑风山", "平顶山 "}) {
    EXPECT_EQ(drawRouteMap(name), "") << name;
    EXPECT_EQ(drawGridMap(name), "") << name;
  }
}

TEST(WorldMap, StyleOneIsTheRouteMapAndAnyOtherTheGridMap) {
  EXPECT_EQ(drawWorldMap(1, "流沙河"), drawRouteMap("流沙河"));
  for (int style : {2, 0, 3, -1}) EXPECT_EQ(drawWorldMap(style, "流沙河"), drawGridMap("流沙河"));
  EXPECT_NE(drawRouteMap("流沙河"), drawGridMap("流沙河"));
}

}  // namespace
