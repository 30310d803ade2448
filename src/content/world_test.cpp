/*
 * Builds worlds from the boss roster and checks them against tables written out by hand. One group
 * of tests takes the places: their order, guardians, roads and lookup by exact name. The other
 * takes the direction keys, first against a full table and then against the roads of a built
 * world, so that both views of the same links must agree. Addresses count as well as values, since
 * a road has to lead to a Place inside the very world that holds it. Each test builds its own
 * world, so none depends on another having run.
 */
#include "content/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/bosses.h"
#include "support/place_printer.h"

namespace {

// Gives names instead of pointers, in stored order, so that roads can be compared with a written
// list or with those of another world, where the addresses differ.
std::vector<std::string> neighbourNames(const Place& place) {
  std::vector<std::string> names;
  for (const Place* neighbour : place.neighbours) names.push_back(neighbour->name);
  return names;
}

// Compares addresses, not values: an equal place in another world, or a copy, does not count.
bool pointsInto(const WorldMap& world, const Place* place) {
  return std::any_of(world.places.begin(), world.places.end(),
                     [place](const Place& candidate) { return &candidate == place; });
}

// The order follows from buildWorld adding both ends of a link as it reads the table. 花果山 stands
// in the first three links, to 龙宫, 两界山 and 大唐, and so lists them in that order. The hidden road
// counts too: 大唐 still has 大雷音寺 among its neighbours.
TEST(World, EveryPlaceHasItsGuardianAndItsNeighboursInLinkOrder) {
  struct Case {
    std::string name;
    std::string guardian;
    std::vector<std::string> neighbours;
  };
  const std::vector<Case> cases = {
      {"花果山", "六耳猕猴", {"龙宫", "两界山", "大唐"}},
      {"火焰山", "铁扇公主", {"盘丝洞", "平顶山"}},
      {"流沙河", "灵虚子", {"白虎岭", "万寿山", "浮屠山"}},
      {"雷音寺", "熊黑", {}},
      {"大唐", "白衣修士", {"花果山", "观音禅院", "黑风山山洞", "大雷音寺", "高老庄"}},
      {"黑风山山洞", "熊黑", {"大唐"}},
      {"观音禅院", "金池长老", {"大唐"}},
      {"高老庄", "辟尘大王", {"大唐", "浮屠山"}},
      {"大雷音寺", "如来佛祖（黑化版）", {"大唐", "百脚山"}},
      {"浮屠山", "红孩儿", {"流沙河", "黄风岭", "高老庄"}},
      {"黄风岭", "黄风怪", {"浮屠山"}},
      {"万寿山", "镇元子", {"流沙河"}},
      {"百脚山", "玉兔（异化版）", {"大雷音寺", "玄音洞"}},
      {"玄音洞", "避暑大王", {"百脚山", "盘丝洞"}},
      {"盘丝洞", "蜘蛛精", {"玄音洞", "火焰山"}},
      {"宝象园", "辟尘大王", {"白虎岭", "渡月洞"}},
      {"渡月洞", "黄袍怪", {"宝象园"}},
      {"龙宫", "东海龙王", {"花果山"}},
      {"两界山", "白龙马", {"花果山"}},
      {"平顶山", "金银双角", {"火焰山", "白虎岭"}},
      {"白虎岭", "白骨精", {"平顶山", "宝象园", "流沙河"}},
  };
  const WorldMap world = buildWorld(buildBosses());
  // This has to stop the test on a mismatch, because the loop below indexes the places by the
  // length of the table.
  ASSERT_EQ(world.places.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Place& place = world.places[i];
    EXPECT_EQ(place.name, cases[i].name) << "position " << i;
    EXPECT_EQ(place.boss.name, cases[i].guardian) << cases[i].name;
    EXPECT_EQ(neighbourNames(place), cases[i].neighbours) << cases[i].name;
  }
}

// A wrong place reads as the place: its texts, its roads by name and its guardian.
TEST(World, AFailedComparisonPrintsThePlaceItsRoadsAndItsGuardian) {
  const WorldMap world = buildWorld(buildBosses());
  const Place& home = findPlace("两界山", world);
  const std::string printed = testing::PrintToString(home);
  EXPECT_TRUE(printed.starts_with("Place(\"两界山\", \"" + home.description +
                                  "\")\n  roads to: 花果山\n  guardian Person(\"白龙马\", "))
      << printed;
  EXPECT_NE(printed.find("\n  itemBag:\n    Item(\""), std::string::npos) << printed;
}

// Whole names are compared, so the roads to 大雷音寺, which contains this name, do not trip the test.
TEST(World, NoRouteLeadsToLeiyinTemple) {
  const WorldMap world = buildWorld(buildBosses());
  for (const Place& place : world.places) {
    for (const Place* neighbour : place.neighbours) {
      EXPECT_NE(neighbour->name, "雷音寺") << "from " << place.name;
    }
  }
}

// Guards the storage behind the roads: if the vector of places reallocated while the roads were
// being added, or were copied on return, these pointers would lead outside the returned world.
TEST(World, EveryNeighbourIsAPlaceOfTheReturnedWorld) {
  const WorldMap world = buildWorld(buildBosses());
  for (const Place& place : world.places) {
    for (const Place* neighbour : place.neighbours) EXPECT_TRUE(pointsInto(world, neighbour));
  }
}

TEST(World, PlacesSharingAGuardianHoldIndependentCopies) {
  // Each pair names one guardian in the table: 熊黑 for the first, 辟尘大王 for the second.
  const std::vector<std::pair<std::string, std::string>> pairs = {{"黑风山山洞", "雷音寺"},
                                                                  {"高老庄", "宝象园"}};
  WorldMap world = buildWorld(buildBosses());
  for (const auto& [first, second] : pairs) {
    auto byName = [&world](const std::string& name) -> Place& {
      return *std::find_if(world.places.begin(), world.places.end(),
                           [&name](const Place& place) { return place.name == name; });
    };
    Place& changed = byName(first);
    const Place& other = byName(second);
    ASSERT_EQ(changed.boss, other.boss) << first << " and " << second;
    // A real copy, taken before the change; `other` is only a reference and would show any leak
    // from `changed` on both sides of the comparison.
    const Person untouched = other.boss;
    changed.boss.hp = 1;
    changed.boss.itemBag.clear();
    EXPECT_EQ(other.boss, untouched) << second;
  }
}

TEST(World, HuaguoMountainIsGuardedByTheSixEaredMacaqueAtFullStrength) {
  // The boss is copied out because the world is a temporary that is gone at the end of this
  // statement; a reference would dangle.
  const Person boss = buildWorld(buildBosses()).find("花果山").boss;
  EXPECT_EQ(boss.name, "六耳猕猴");
  EXPECT_EQ(boss.hp, 100);
  EXPECT_EQ(boss.mhp, 100);
  EXPECT_EQ(boss.mp, 30);
  EXPECT_EQ(boss.mmp, 30);
  EXPECT_EQ(boss.defence, 5);
  EXPECT_EQ(boss.attack, 15);
  EXPECT_EQ(boss.lv, 0);
  EXPECT_EQ(boss.experience, 20);
  EXPECT_EQ(boss.money, 20);
  // The trailing spaces belong to the skill's name and take part in the comparison.
  EXPECT_EQ(boss.skills[0], Skill("强力一击    ", 0, 0, 30, 10));
  EXPECT_EQ(boss.skills[1], Skill("防守反击    ", 0, 10, 50, 10));
  EXPECT_EQ(boss.skills[2], Skill("回复        ", 50, 0, 0, 10));
  const std::vector<Item> drops = {Item("还魂丹", "物品", 0, 0, 0, 50),
                                   Item("蟠桃", "物品", 0, 0, 50, 0)};
  EXPECT_EQ(boss.itemBag, drops);
  EXPECT_TRUE(boss.gearBag.empty());
  EXPECT_TRUE(boss.worn.empty());
}

TEST(World, ACopiedPlaceStillLeadsIntoTheWorld) {
  const WorldMap world = buildWorld(buildBosses());
  const Place copy = world.find("大唐");
  const Place& original = world.find("大唐");
  EXPECT_NE(&copy, &original);
  EXPECT_EQ(copy.neighbours, original.neighbours);
  ASSERT_FALSE(copy.neighbours.empty());
  // The link from 花果山 is the first in the table to name 大唐, so it gives 大唐 its first road.
  EXPECT_EQ(copy.neighbours[0], &world.find("花果山"));
}

TEST(World, BuildingTwiceGivesEqualButSeparateWorlds) {
  const BossRoster roster = buildBosses();
  const WorldMap first = buildWorld(roster);
  const WorldMap second = buildWorld(roster);
  ASSERT_EQ(first.places.size(), second.places.size());
  for (size_t i = 0; i < first.places.size(); ++i) {
    const Place& a = first.places[i];
    const Place& b = second.places[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.boss, b.boss);
    // Roads are compared by name because Place's own equality compares the neighbour pointers,
    // which differ between two worlds even when the roads match.
    EXPECT_EQ(neighbourNames(a), neighbourNames(b));
    for (const Place* neighbour : b.neighbours) EXPECT_TRUE(pointsInto(second, neighbour));
  }
}

TEST(World, FindTakesTheExactNameOfEveryPlace) {
  const WorldMap world = buildWorld(buildBosses());
  EXPECT_EQ(world.find("流沙河").description, "鸿毛不浮，芦花定沉");
  EXPECT_EQ(&findPlace("流沙河", world), &world.find("流沙河"));
  // Getting the same address back also shows that no earlier place has the same name, as find
  // returns the first match.
  for (const Place& place : world.places) EXPECT_EQ(&world.find(place.name), &place);
}

// A name no place has is a fault in the game, which the run ends on (the
// hero kept), instead of playing on at the first place or at an empty one.
TEST(World, ANameNoPlaceHasIsAFaultOfTheGame) {
  const WorldMap world = buildWorld(buildBosses());
  // The near misses matter most: a trailing space, and 黑风山, which is a label on both maps while
  // the place is named 黑风山山洞. Matching by prefix or trimming the name would let them through.
  for (const std::string name : {"", "流沙河 ", "nowhere", "黑风山"}) {
    EXPECT_THROW(world.find(name), std::logic_error) << name;
    EXPECT_THROW(directionsFrom(name), std::logic_error) << name;
  }
}

TEST(Directions, EveryPlaceHasItsRow) {
  const WorldMap world = buildWorld(buildBosses());
  for (const Place& place : world.places) EXPECT_EQ(directionsFrom(place.name).place, place.name);
  // No link names this place, yet it has a row: the rows get their place names before the links
  // fill in the keys.
  EXPECT_EQ(directionsFrom("雷音寺"), (Directions{.place = "雷音寺"}));
}

// Every key of the grid map, place by place.
TEST(Directions, EveryPlaceLeadsWhereTheGridMapShows) {
  // Whole rows are compared, so a key left out here must be empty. 大雷音寺 therefore has no key to
  // 大唐, their link having none.
  const std::vector<Directions> rows = {
      {.place = "花果山", .w = "龙宫", .s = "大唐", .d = "两界山"},
      {.place = "火焰山", .w = "盘丝洞", .s = "平顶山"},
      {.place = "流沙河", .w = "万寿山", .a = "白虎岭", .s = "浮屠山"},
      {.place = "雷音寺"},
      {.place = "大唐", .w = "花果山", .a = "高老庄", .s = "观音禅院", .d = "黑风山山洞"},
      {.place = "黑风山山洞", .a = "大唐"},
      {.place = "观音禅院", .w = "大唐"},
      {.place = "高老庄", .a = "浮屠山", .d = "大唐"},
      {.place = "大雷音寺", .a = "百脚山"},
      {.place = "浮屠山", .w = "流沙河", .s = "黄风岭", .d = "高老庄"},
      {.place = "黄风岭", .w = "浮屠山"},
      {.place = "万寿山", .s = "流沙河"},
      {.place = "百脚山", .a = "玄音洞", .d = "大雷音寺"},
      {.place = "玄音洞", .a = "盘丝洞", .d = "百脚山"},
      {.place = "盘丝洞", .s = "火焰山", .d = "玄音洞"},
      {.place = "宝象园", .w = "白虎岭", .s = "渡月洞"},
      {.place = "渡月洞", .w = "宝象园"},
      {.place = "龙宫", .s = "花果山"},
      {.place = "两界山", .a = "花果山"},
      {.place = "平顶山", .w = "火焰山", .d = "白虎岭"},
      {.place = "白虎岭", .a = "平顶山", .s = "宝象园", .d = "流沙河"},
  };
  const WorldMap world = buildWorld(buildBosses());
  ASSERT_EQ(world.places.size(), rows.size());
  for (const Directions& row : rows) {
    EXPECT_EQ(directionsFrom(row.place), row) << row.place;
  }
}

TEST(Directions, EveryKeyHasTheOppositeKeyBackAndFollowsALink) {
  const WorldMap world = buildWorld(buildBosses());
  std::set<std::pair<std::string, std::string>> links;
  for (const Place& place : world.places) {
    // Each link is stored at both ends, so it gives two ordered pairs here, one for each
    // direction.
    for (const Place* neighbour : place.neighbours) links.insert({place.name, neighbour->name});
  }
  // This road has no key on the grid map, so both directions are taken out: the 20 links make 40
  // pairs, and 38 remain.
  links.erase({"大唐", "大雷音寺"});
  links.erase({"大雷音寺", "大唐"});

  std::set<std::pair<std::string, std::string>> steps;
  size_t filledKeys = 0;
  for (const Place& place : world.places) {
    const Directions& row = directionsFrom(place.name);
    // Pairs each key's target with the member that must lead back from there. 花果山 has 龙宫 on W, so
    // the S of 龙宫 must be 花果山.
    const std::pair<std::string_view, std::string_view Directions::*> keys[] = {
        {row.w, &Directions::s},
        {row.a, &Directions::d},
        {row.s, &Directions::w},
        {row.d, &Directions::a}};
    for (const auto& [target, back] : keys) {
      if (target.empty()) continue;
      ++filledKeys;
      steps.insert({place.name, std::string(target)});
      EXPECT_EQ(directionsFrom(target).*back, place.name) << place.name << " to " << target;
    }
  }
  EXPECT_EQ(steps, links);
  // The set would hide two keys of one place leading to the same neighbour; counting the filled
  // keys reveals them.
  EXPECT_EQ(filledKeys, links.size());
}

}  // namespace
