// Every text the content hands the game has a GBK form: a GBK terminal shows
// it and a save holds it. So do its Traditional forms, which also keep its
// columns, so that every table and map lines up in either script. The table
// of what GBK holds is in tests/support, so this runs on every build, with or
// without a GBK converter or locale.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/bosses.h"
#include "content/dialogue.h"
#include "content/heroes.h"
#include "content/shop_goods.h"
#include "content/world.h"
#include "support/gbk_repertoire.h"
#include "text/script.h"
#include "text/width.h"

namespace {

void expectGbk(std::string_view simplified, std::string_view where) {
  for (Script script : {Script::kSimplified, Script::kTaiwan, Script::kHongKong}) {
    const std::string text = inScript(simplified, script);
    const std::string missing = firstCharacterWithoutGbkForm(text);
    EXPECT_TRUE(missing.empty()) << where << ": \"" << text << "\" holds \"" << missing
                                 << "\", which GBK lacks";
    EXPECT_EQ(gbkWidth(text), gbkWidth(simplified)) << where << ": \"" << text << "\"";
  }
}

void expectItems(const std::vector<Item>& items, std::string_view where) {
  for (const Item& item : items) {
    expectGbk(item.name, where);
    expectGbk(item.description, where);
  }
}

void expectPerson(const Person& person, std::string_view where) {
  expectGbk(person.name, where);
  for (const Skill& skill : person.skills) expectGbk(skill.name, person.name);
  expectItems(person.itemBag, person.name);
  expectItems(person.gearBag, person.name);
  expectItems(person.worn, person.name);
}

TEST(GbkForms, TheTableHoldsAsciiAndGbksDoubleByteCharactersOnly) {
  struct Case {
    std::string_view text;
    std::string_view missing;
  };
  const Case cases[] = {
      {"a~\x7f", ""},
      {"中文", ""},
      {"═║╔╗—“”…（）", ""},
      {"\xE4\xB8\x80", ""},              // U+4E00, the first of the unified ideographs
      {"\xE9\xBE\xA5", ""},              // U+9FA5, the last GBK holds
      {"\xE9\xBE\xA6", "\xE9\xBE\xA6"},  // U+9FA6, one past it
      {"a\xC2\xA5", "\xC2\xA5"},         // ¥
      {"价格€", "€"},
      {"♥", "♥"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"ab\xFF", "\xFF"},  // no UTF-8 at all
  };
  for (const Case& c : cases) EXPECT_EQ(firstCharacterWithoutGbkForm(c.text), c.missing) << c.text;
}

TEST(GbkForms, EveryTextOfTheContentHasOneInEitherScriptInItsOwnColumns) {
  const BossRoster roster = buildBosses();
  for (const Person& boss : roster.bosses) {
    expectPerson(boss, "a guardian");
    for (const DialogueLine& line : scriptFor(boss.name)) expectGbk(line.text, boss.name);
  }
  for (const DialogueLine& line : scriptFor("")) expectGbk(line.text, "the default greeting");

  const WorldMap world = buildWorld(roster);
  for (const Place& place : world.places) {
    expectGbk(place.name, "a place");
    expectGbk(place.description, place.name);
  }
  for (int style : {1, 2}) {
    const MapArt& art = worldMapArt(style);
    expectGbk(art.top, "a map");
    expectGbk(art.bottom, "a map");
    for (std::string_view row : art.rows) expectGbk(row, "a map");
  }

  for (char key = '1'; key <= '4'; ++key) {
    const Person hero = createHero(key);
    expectPerson(hero, "a hero");
    expectGbk(heroName(key), "a hero");
    expectGbk(homePlace(hero.name).value_or(""), hero.name);
  }

  std::vector<Item> shop;
  fillShop(shop);
  expectItems(shop, "the shop");
}

}  // namespace
