#include "game/travel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colour.h"
#include "console/world_map.h"
#include "content/bosses.h"
#include "support/game_harness.h"
#include "support/scripted_terminal.h"

namespace {

std::string listFor(const std::vector<std::string>& names) {
  std::string text = "可前往的地点：";
  for (size_t i = 0; i < names.size(); ++i) {
    text += "\x1b[0;32m" + std::to_string(i + 1) + ".\x1b[0m" + names[i] + " ";
  }
  return text + "\x1b[0;31m0.\x1b[0m返回上级菜单\n请输入你想前往的地点序号：";
}

struct Trip {
  explicit Trip(std::string keys) : terminal(std::move(keys)) {}
  std::string go(const WorldMap& world, std::string_view from, int mapStyle = 1) {
    return travel(console, mapStyle, world.find(from).neighbours, std::string(from));
  }
  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST(Travel, EveryPlaceListsItsNeighboursByNumber) {
  struct Case {
    std::string place;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"花果山", {"龙宫", "两界山", "大唐"}},
      {"火焰山", {"盘丝洞", "平顶山"}},
      {"流沙河", {"白虎岭", "万寿山", "浮屠山"}},
      {"大唐", {"花果山", "观音禅院", "黑风山山洞", "高老庄"}},
      {"黑风山山洞", {"大唐"}},
      {"观音禅院", {"大唐"}},
      {"高老庄", {"大唐", "浮屠山"}},
      {"大雷音寺", {"大唐", "百脚山"}},
      {"浮屠山", {"流沙河", "黄风岭", "高老庄"}},
      {"黄风岭", {"浮屠山"}},
      {"万寿山", {"流沙河"}},
      {"百脚山", {"大雷音寺", "玄音洞"}},
      {"玄音洞", {"百脚山", "盘丝洞"}},
      {"盘丝洞", {"玄音洞", "火焰山"}},
      {"宝象园", {"白虎岭", "渡月洞"}},
      {"渡月洞", {"宝象园"}},
      {"龙宫", {"花果山"}},
      {"两界山", {"花果山"}},
      {"平顶山", {"火焰山", "白虎岭"}},
      {"白虎岭", {"平顶山", "宝象园", "流沙河"}},
  };
  const WorldMap world = buildWorld(buildBosses());
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.listed.size(); ++i) {
      Trip trip(std::string(1, static_cast<char>('1' + i)));
      EXPECT_EQ(trip.go(world, c.place), c.listed[i]) << c.place << " " << i + 1;
      EXPECT_EQ(trip.terminal.output(), listFor(c.listed)) << c.place;
    }
  }
}

TEST(Travel, ZeroStaysWhereThePlayerIs) {
  const WorldMap world = buildWorld(buildBosses());
  Trip trip("0");
  EXPECT_EQ(trip.go(world, "大唐"), "大唐");
  EXPECT_TRUE(trip.terminal.exhausted());
}

TEST(Travel, AKeyThatPicksNothingRedrawsTheMapAndAsksAgain) {
  const WorldMap world = buildWorld(buildBosses());
  for (int style : {1, 2}) {
    // 5 is one past the last number at 大唐, where 大雷音寺 is not offered.
    Trip trip(
        "5x\xE0"
        "4");
    EXPECT_EQ(trip.go(world, "大唐", style), "高老庄");
    const std::string list = listFor({"花果山", "观音禅院", "黑风山山洞", "高老庄"});
    const std::string again =
        drawWorldMap(style, "大唐") + "\x1b[0;31m错误！重新输入！\n\x1b[0m" + list;
    EXPECT_EQ(trip.terminal.screens(), (std::vector<std::string>{list, again, again, again}));
  }
}

TEST(MoveByDirection, EveryPlaceGoesWhereItsRowSays) {
  struct Case {
    std::string place;
    std::string w, a, s, d;
  };
  const std::vector<Case> cases = {
      {"花果山", "龙宫", "", "大唐", "两界山"},
      {"龙宫", "", "", "花果山", ""},
      {"两界山", "", "花果山", "", ""},
      {"大唐", "花果山", "高老庄", "观音禅院", "黑风山山洞"},
      {"黑风山山洞", "", "大唐", "", ""},
      {"观音禅院", "大唐", "", "", ""},
      {"高老庄", "", "浮屠山", "", "大唐"},
      {"浮屠山", "流沙河", "", "黄风岭", "高老庄"},
      {"黄风岭", "浮屠山", "", "", ""},
      {"流沙河", "万寿山", "白虎岭", "浮屠山", ""},
      {"万寿山", "", "", "流沙河", ""},
      {"白虎岭", "", "平顶山", "宝象园", "流沙河"},
      {"宝象园", "白虎岭", "", "渡月洞", ""},
      {"渡月洞", "宝象园", "", "", ""},
      {"平顶山", "火焰山", "", "", "白虎岭"},
      {"火焰山", "盘丝洞", "", "平顶山", ""},
      {"盘丝洞", "", "", "火焰山", "玄音洞"},
      {"玄音洞", "", "盘丝洞", "", "百脚山"},
      {"百脚山", "", "玄音洞", "", "大雷音寺"},
      {"大雷音寺", "", "百脚山", "", ""},
  };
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
        EXPECT_EQ(name, target.empty() ? c.place : target) << c.place << " " << letter;
        EXPECT_EQ(terminal.output(), prompt) << c.place << " " << letter;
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
  const Case cases[] = {{"0", "大唐"}, {"x9 q0", "大唐"}, {"qe\xE0Hd", "黑风山山洞"}};
  for (const Case& c : cases) {
    ScriptedTerminal terminal(c.keys);
    Console console(terminal);
    std::string name = "大唐";
    moveByDirection(console, name);
    EXPECT_EQ(name, c.place) << c.keys;
    EXPECT_TRUE(terminal.exhausted()) << c.keys;
    EXPECT_EQ(terminal.screens().size(), 1u) << c.keys;
  }
}

TEST(TravelCommand, KeyFiveDrawsTheMapOfTheStyleThenTakesTheStep) {
  struct Case {
    std::string keys;
    std::string place;
    std::string screen;
  };
  const Case cases[] = {
      {"52", "浮屠山", drawRouteMap("高老庄") + listFor({"大唐", "浮屠山"})},
      {"m5A", "浮屠山", drawGridMap("高老庄") + "输入“ W ”以移动（按“0”返回）：\n    “ASD”\n"},
      {"50", "高老庄", drawRouteMap("高老庄") + listFor({"大唐", "浮屠山"})},
      {"m5s0", "高老庄", drawGridMap("高老庄") + "输入“ W ”以移动（按“0”返回）：\n    “ASD”\n"},
  };
  for (const Case& c : cases) {
    // A new game with 猪八戒, at 高老庄.
    GameHarness h("1 d " + c.keys);
    h.run();
    EXPECT_EQ(h.game.name, c.place) << c.keys;
    auto screens = h.terminal.screens();
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[screens.size() - 2], c.screen) << c.keys;
    EXPECT_TRUE(screens.back().starts_with(drawWorldMap(h.game.mapStyle, c.place))) << c.keys;
  }
}

}  // namespace
