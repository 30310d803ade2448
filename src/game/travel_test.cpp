/*
 * Checks the two ways of travelling and the pictures they are drawn over. The travel tests feed
 * scripted keys to the numbered list, the direction step or a whole game, then compare the place
 * reached, the text written and whether any key was left unread. The map tests split a drawing
 * into coloured pieces and hold them against plain pictures and a table of labels written out
 * here. Places and roads come from the built world, so most loops grow with it, while the label
 * table has to be extended by hand.
 */
#include "game/travel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/colour.h"
#include "console/world_map.h"
#include "content/bosses.h"
#include "content/world.h"
#include "support/colour_pieces.h"
#include "support/game_harness.h"
#include "support/scripted_terminal.h"
#include "text/width.h"

namespace {

// The expected destination list: green numbers from 1, then a red 0 for going back.
std::string listFor(const std::vector<std::string>& names) {
  std::string text = "可前往的地点：";
  for (size_t i = 0; i < names.size(); ++i) {
    text += "\x1b[0;32m" + std::to_string(i + 1) + ".\x1b[0m" + names[i] + " ";
  }
  return text + "\x1b[0;31m0.\x1b[0m返回上级菜单\n请输入你想前往的地点序号：";
}

struct Trip {
  explicit Trip(std::string keys) : terminal(std::move(keys)) {}
  // The starting place is also the current name, as in the game, so backing out returns `from`.
  std::string go(const WorldMap& world, std::string_view from, int mapStyle = 1) {
    return travel(console, mapStyle, world.find(from), std::string(from));
  }
  ScriptedTerminal terminal;
  Console console{terminal};
};

// Every place lists its roads in their order, each picked by its number.
TEST(Travel, EveryPlaceListsItsNeighboursByNumber) {
  const WorldMap world = buildWorld(buildBosses());
  for (const Place& place : world.places) {
    std::vector<std::string> listed;
    for (const Place* neighbour : place.neighbours) {
      // The expected list is worked out here from the hidden roads instead of calling
      // listedNeighbours, so a mistake there shows up as a difference.
      const bool hidden = std::find(place.hiddenRoads.begin(), place.hiddenRoads.end(),
                                    neighbour) != place.hiddenRoads.end();
      if (!hidden) listed.push_back(neighbour->name);
    }
    for (size_t i = 0; i < listed.size(); ++i) {
      // Index 0 is picked by '1', index 1 by '2'; a single digit is enough only while a place
      // lists at most nine roads.
      Trip trip(std::string(1, static_cast<char>('1' + i)));
      EXPECT_EQ(trip.go(world, place.name), listed[i]) << place.name << " " << i + 1;
      // Exactly one list in the output shows that the number was taken at once, with no redraw.
      EXPECT_EQ(trip.terminal.output(), listFor(listed)) << place.name;
    }
  }
}

TEST(Travel, TheRoadFromTheCapitalToTheGreatTempleIsNotOfferedButTheWayBackIs) {
  const WorldMap world = buildWorld(buildBosses());
  Trip there("4");
  EXPECT_EQ(there.go(world, "大唐"), "高老庄");
  // 大雷音寺 is absent from this list, yet 大唐 comes first in the list of 大雷音寺: a road is hidden from
  // one end only.
  EXPECT_EQ(there.terminal.output(), listFor({"花果山", "观音禅院", "黑风山山洞", "高老庄"}));
  Trip back("1");
  EXPECT_EQ(back.go(world, "大雷音寺"), "大唐");
  EXPECT_EQ(back.terminal.output(), listFor({"大唐", "百脚山"}));
}

TEST(Travel, ZeroStaysWhereThePlayerIs) {
  const WorldMap world = buildWorld(buildBosses());
  Trip trip("0");
  EXPECT_EQ(trip.go(world, "大唐"), "大唐");
  EXPECT_TRUE(trip.terminal.exhausted());
}

TEST(Travel, AKeyThatPicksNothingRedrawsTheMapAndAsksAgain) {
  const WorldMap world = buildWorld(buildBosses());
  // Three keys that pick nothing, then '4' for 高老庄. The literal is cut in two because a 4 straight
  // after \xE0 would be read as part of the hex escape.
  for (int style : {1, 2}) {
    // 5 is one past the last number at 大唐, where 大雷音寺 is not offered.
    Trip trip(
        "5x\xE0"
        "4");
    EXPECT_EQ(trip.go(world, "大唐", style), "高老庄");
    const std::string list = listFor({"花果山", "观音禅院", "黑风山山洞", "高老庄"});
    const std::string again =
        drawWorldMap(style, "大唐") + "\x1b[0;31m错误！重新输入！\n\x1b[0m" + list;
    // The first list has no map above it, since travel() draws the map only after a key that
    // picked nothing.
    EXPECT_EQ(trip.terminal.screens(), (std::vector<std::string>{list, again, again, again}));
  }
}

// Every key of every place's row, in both cases.
TEST(MoveByDirection, EveryPlaceGoesWhereItsRowSays) {
  const WorldMap world = buildWorld(buildBosses());
  struct Case {
    std::string place;
    std::string w, a, s, d;
  };
  std::vector<Case> cases;
  for (const Place& place : world.places) {
    // The expected places come from the same table the code reads, so this test checks that each
    // letter picks its own column, not that the table is right.
    const Directions& row = directionsFrom(place.name);
    cases.push_back({place.name, std::string(row.w), std::string(row.a), std::string(row.s),
                     std::string(row.d)});
  }
  const std::string prompt = "输入“ W ”以移动（按“0”返回）：\n    “ASD”\n";
  for (const Case& c : cases) {
    const std::pair<std::string, std::string> roads[] = {
        {"wW", c.w}, {"aA", c.a}, {"sS", c.s}, {"dD", c.d}};
    for (const auto& [letters, target] : roads) {
      for (char letter : letters) {
        // An empty direction is read silently; the 0 after it then stays.
        ScriptedTerminal terminal(std::string(1, letter) + "0");
        Console console(terminal);
        std::string name = c.place;
        moveByDirection(console, name);
        // Either the road's end or, where the direction is empty, the place started from.
        EXPECT_EQ(name, target.empty() ? c.place : target) << c.place << " " << letter;
        EXPECT_EQ(terminal.output(), prompt) << c.place << " " << letter;
        // A road ends the step before the 0 is read, so keys run out only where the direction led
        // nowhere.
        EXPECT_EQ(terminal.exhausted(), target.empty()) << c.place << " " << letter;
      }
    }
  }
}

TEST(MoveByDirection, OtherKeysAreReadSilentlyUntilARoadOrZero) {
  struct Case {
    std::string keys;
    std::string place;
  };
  // The last script ends on 'd', the road east from 大唐 to 黑风山山洞, after four keys that do nothing.
  const Case cases[] = {{"0", "大唐"}, {"x9 q0", "大唐"}, {"qe\xE0Hd", "黑风山山洞"}};
  for (const Case& c : cases) {
    ScriptedTerminal terminal(c.keys);
    Console console(terminal);
    std::string name = "大唐";
    moveByDirection(console, name);
    EXPECT_EQ(name, c.place) << c.keys;
    EXPECT_TRUE(terminal.exhausted()) << c.keys;
    // One screen means that ignored keys never cleared it.
    EXPECT_EQ(terminal.screens().size(), 1u) << c.keys;
  }
}

TEST(TravelCommand, KeyFiveDrawsTheMapOfTheStyleThenTakesTheStep) {
  struct Case {
    std::string keys;
    std::string place;
    std::string screen;
  };
  // From 高老庄, '2' picks the second place listed and 'A' goes west, both to 浮屠山. 'm' changes the
  // map style first. 's' leads nowhere from there, so that script needs a 0 to end the step.
  const Case cases[] = {
      {"52", "浮屠山", drawWorldMap(1, "高老庄") + listFor({"大唐", "浮屠山"})},
      {"m5A", "浮屠山", drawWorldMap(2, "高老庄") + "输入“ W ”以移动（按“0”返回）：\n    “ASD”\n"},
      {"50", "高老庄", drawWorldMap(1, "高老庄") + listFor({"大唐", "浮屠山"})},
      {"m5s0", "高老庄", drawWorldMap(2, "高老庄") + "输入“ W ”以移动（按“0”返回）：\n    “ASD”\n"},
  };
  for (const Case& c : cases) {
    // A new game with 猪八戒, at 高老庄.
    GameHarness h("1 d " + c.keys);
    h.run();
    EXPECT_EQ(h.game.name, c.place) << c.keys;
    auto screens = h.terminal.screens();
    ASSERT_GE(screens.size(), 2u);
    // The step's own screen is the last but one: once it is over, the game clears and draws the
    // map again around the place reached.
    EXPECT_EQ(screens[screens.size() - 2], c.screen) << c.keys;
    EXPECT_TRUE(screens.back().starts_with(drawWorldMap(h.game.mapStyle, c.place))) << c.keys;
  }
}

// The two world maps, drawn from the content's pictures.
std::string drawRouteMap(std::string_view current) { return drawMap(worldMapArt(1), current); }
std::string drawGridMap(std::string_view current) { return drawMap(worldMapArt(2), current); }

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

// Labels stand in reading order, top line first, because they are compared as a list. A place
// whose label runs over two lines has two entries.
struct PlaceCase {
  std::string place;
  std::vector<std::string> routeYellow;  // both empty: a place no map shows
  std::vector<std::string> gridYellow;
};

// Every place of the world with the labels it lights up on each map. The
// places come from the world, so a place added to it fails here until its
// labels are written below.
std::vector<PlaceCase> placeCases() {
  // Blanks inside the quotes are part of the highlight: on the grid map 两界山 is lit together with a
  // blank on either side.
  const std::vector<PlaceCase> expected = {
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
      {"雷音寺", {}, {}},
  };
  std::vector<PlaceCase> cases;
  for (const Place& place : buildWorld(buildBosses()).places) {
    auto c = std::find_if(expected.begin(), expected.end(),
                          [&place](const PlaceCase& e) { return e.place == place.name; });
    // A failure that does not stop the test, so the places that do have labels are still checked.
    if (c == expected.end()) {
      ADD_FAILURE() << place.name << " has no labels in placeCases()";
      continue;
    }
    cases.push_back(*c);
  }
  // The opposite check: each place found adds one case, so an entry that matches no place leaves
  // the count short.
  EXPECT_EQ(cases.size(), expected.size()) << "placeCases() names a place the world lacks";
  return cases;
}

// What the grid picture reads with the place current: its two labels after
// the dash stand one column further right.
std::string gridPictureFor(std::string_view place) {
  std::string picture(kGridPicture);
  // The text has to be in the picture: if find() fails, replace() throws for a position past the
  // end.
  auto shift = [&picture](std::string_view from, std::string_view to) {
    picture.replace(picture.find(from), from.size(), to);
  };
  // One blank moves from behind the label to the front of it, so the line keeps its width.
  if (place == "两界山") shift("—两界山  ", "— 两界山 ");
  if (place == "黑风山山洞") shift("—黑风山   ", "— 黑风山  ");
  return picture;
}

void expectHighlight(std::string_view drawn, std::string_view picture,
                     const std::vector<std::string>& yellow) {
  // The picture has to be right before its colours are looked at; a label drawn in the wrong place
  // fails here.
  EXPECT_EQ(plainText(drawn), picture);
  std::vector<std::string> lit;
  for (const ColourPiece& piece : colourPieces(drawn)) {
    EXPECT_FALSE(piece.text.empty());
    // Bright yellow marks the current place. Any other coloured piece has to be cyan, and pieces
    // without a code are the frame.
    if (piece.code == "1;33") {
      lit.push_back(piece.text);
    } else if (!piece.code.empty()) {
      EXPECT_EQ(piece.code, "0;36") << piece.text;
    }
  }
  // Compared whole and in order, so an extra, missing or swapped label fails.
  EXPECT_EQ(lit, yellow);
}

TEST(WorldMap, PicksOutOnlyTheCurrentPlacesLabelInBrightYellow) {
  for (const PlaceCase& c : placeCases()) {
    SCOPED_TRACE(c.place);
    // 雷音寺 is a place of the world that neither map shows, and a drawing for it is empty, not a map
    // without a highlight.
    if (c.routeYellow.empty()) {
      EXPECT_EQ(drawRouteMap(c.place), "");
      EXPECT_EQ(drawGridMap(c.place), "");
      continue;
    }
    expectHighlight(drawRouteMap(c.place), kRoutePicture, c.routeYellow);
    expectHighlight(drawGridMap(c.place), gridPictureFor(c.place), c.gridYellow);
  }
}

// Every interior line: plain framing, the interior in cyan, plain closing bar.
void expectFraming(std::string_view drawn, size_t interiorLines) {
  std::vector<std::string> lines = splitLines(drawn);
  // The two more are the top and bottom borders. This has to stop the helper, since front() and
  // back() below need lines to exist.
  ASSERT_EQ(lines.size(), interiorLines + 2);
  EXPECT_EQ(colourPieces(lines.front()).size(), 1u);
  EXPECT_EQ(colourPieces(lines.back()).size(), 1u);
  // Starts after the top border and stops before the bottom one.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::vector<ColourPiece> pieces = colourPieces(lines[i]);
    // The left bar, at least one coloured piece and the right bar.
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces.front(), (ColourPiece{"", "      ║"}));
    EXPECT_EQ(pieces.back(), (ColourPiece{"", "║"}));
    for (size_t p = 1; p + 1 < pieces.size(); ++p) EXPECT_FALSE(pieces[p].code.empty());
  }
}

TEST(WorldMap, FramesAPlainBorderAroundAColouredInterior) {
  for (const PlaceCase& c : placeCases()) {
    SCOPED_TRACE(c.place);
    if (c.routeYellow.empty()) continue;
    // The number of lines between the borders, 17 here and 10 on the grid map; a line added to a
    // picture changes it.
    expectFraming(drawRouteMap(c.place), 17);
    expectFraming(drawGridMap(c.place), 10);
  }
}

TEST(WorldMap, TheRouteMapsBordersAreAsWideAsItsInterior) {
  std::vector<std::string> route = splitLines(kRoutePicture);
  EXPECT_EQ(route.front(), "地图：╔════════════════════════╗");
  EXPECT_EQ(route.back(), "      ╚════════════════════════╝");
  // Six columns for the heading or its indent, two for each bar and 48 between them, 58 in all:
  // the 24 double-width strokes of the border fill the same 48.
  for (const std::string& line : route) EXPECT_EQ(gbkWidth(line), 6 + 2 + 48 + 2) << line;
}

TEST(WorldMap, TheGridMapsBordersAreAsWideAsItsInterior) {
  std::vector<std::string> grid = splitLines(kGridPicture);
  EXPECT_EQ(grid.front(), "地图：╔═════════════════════════╗");
  EXPECT_EQ(grid.back(), "      ╚═════════════════════════╝");
  // Two columns more than the route map, 60 in all, as its border has 25 strokes.
  for (const std::string& line : grid) EXPECT_EQ(gbkWidth(line), 6 + 2 + 50 + 2) << line;
}

TEST(WorldMap, CutsALabelLineIntoCyanYellowCyanLeavingOutEmptyPieces) {
  struct LineCase {
    std::string drawn;
    // Counted from the top border as 0, so the first interior line is 1.
    size_t line;
    std::string expected;
  };
  // Labels in the middle, at the start and at the end of a line, and one line without a label.
  // 大雷音寺 opens its line, so no cyan piece comes before it; 两界山 closes its line, so none follows.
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
  // Only a whole place name counts: 黑风山 is a label in both pictures, but its place is called
  // 黑风山山洞, and a trailing blank is enough to spoil 平顶山.
  for (std::string_view name : {"雷音寺", "", "nowhere", "黑风山", "平顶山 "}) {
    EXPECT_EQ(drawRouteMap(name), "") << name;
    EXPECT_EQ(drawGridMap(name), "") << name;
  }
}

TEST(WorldMap, StyleOneIsTheRouteMapAndAnyOtherTheGridMap) {
  EXPECT_EQ(drawWorldMap(1, "流沙河"), drawRouteMap("流沙河"));
  for (int style : {2, 0, 3, -1}) EXPECT_EQ(drawWorldMap(style, "流沙河"), drawGridMap("流沙河"));
  // Without this the checks above would also pass if both styles drew the same picture.
  EXPECT_NE(drawRouteMap("流沙河"), drawGridMap("流沙河"));
}

}  // namespace
