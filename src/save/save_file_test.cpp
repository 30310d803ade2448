/*
 * Checks the text of a save from both sides: what formatSave writes, line by line, and what
 * parseSave accepts or refuses. The tests of damaged lines and number ranges start from
 * wearingOne(), cut its text with splitLines(), change one line, join the lines again and look at
 * the status that comes back. They address lines by index from 0, so a change to that hero, his
 * bags or the format moves the indexes in their tables. The last test goes through encodeSave and
 * decodeSave with a codec that changes nothing, so that the size limit alone decides.
 */
#include "save/save_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/model_printers.h"
#include "support/save_data_printer.h"

namespace {

// Built here from the hero table rather than from the content layer, so the
// format is pinned down on its own.
Person freshZhuBaJie() {
  Person hero("猪八戒", 50, 50, 6, 100, 100, 100, 1, 0, 10000, Skill("巨岩破      ", 0, 1, 10, 10),
              Skill("战意怒吼    ", 10, 1, 0, 10), Skill("土魔刺      ", 0, 1, 200, 10));
  hero.addItem(Item("妙药", "物品", 0, 0, 0, 300, 9, 150));
  hero.addItem(Item("还魂丹", "物品", 0, 0, 50, 0, 3, 50));
  hero.addItem(Item("法力药剂", "物品", 0, 0, 0, 20, 4, 50));
  hero.addGear(Item("马宫指环", "饰品", 0, 10, 20, 30));
  hero.addGear(Item("草木剑", "武器", 10, 0, 0, 0, 2, 100));
  hero.addGear(Item("烈焰铠", "防具", 0, 10, 0, 0, 1, 150));
  hero.addGear(Item("行者棍", "武器", 10, 0, 0, 0));
  return hero;
}

// A long game: a level gained, boss skills learnt, every bag in use, numbers
// at the limits of their types and thousands of victories.
SaveData longGame() {
  // The hero key differs from SaveData's default '1', so a load that forgot to set it would not
  // compare equal.
  SaveData save{.player = freshZhuBaJie(), .visitedPlaces = {}, .heroCursor = '2'};
  Person& hero = save.player;
  hero.lv = 2;
  hero.experience = 24;
  hero.mhp = 70;
  hero.hp = 1;
  hero.mp = 0;
  hero.money = std::numeric_limits<int32_t>::max();
  hero.attack = std::numeric_limits<int32_t>::min();
  hero.setSkill(Skill("回复        ", 50, 0, 0, 10), 0);
  hero.setSkill(Skill("三昧真火    ", 0, 10, 300, 40), 2);
  // Replaces the items of freshZhuBaJie(). No id or cost is given, so saving loses nothing and the
  // test can compare without asLoaded().
  hero.itemBag = {Item("还魂丹        ", "物品", 0, 0, 50, 0), Item("蟠桃", "物品", 0, 0, -5, 20)};
  hero.worn = {Item("草木剑        ", "武器", 10, 0, 0, 0, 2, 100),
               Item("金甲", "防具", 0, std::numeric_limits<int16_t>::min(), 0, 0, -1,
                    std::numeric_limits<int16_t>::max())};
  const char* places[] = {"高老庄", "流沙河", "五庄观", "火焰山"};
  // 1250 visits to each place: repeats are entries of their own, and all 5000 must come back in
  // order.
  for (int i = 0; i < 5000; ++i) save.visitedPlaces.push_back(places[i % 4]);
  return save;
}

// Keeps empty lines, which an unnamed skill needs, and drops whatever follows the last LF.
// formatSave ends each line with LF, so none of its text is lost.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines, std::string_view lineEnd = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(lineEnd);
  return text;
}

// What a load gives back: the item bag's ids and costs are not saved.
SaveData asLoaded(SaveData save) {
  // Works on its own copy, so the caller's save keeps its ids. Gear and worn pieces are left
  // alone, since their ids and costs are saved.
  for (Item& item : save.player.itemBag) item.id = item.cost = 0;
  return save;
}

// The base of the damaged files: a fresh 猪八戒 wearing one piece.
SaveData wearingOne() {
  SaveData save{.player = freshZhuBaJie(), .visitedPlaces = {"高老庄"}, .heroCursor = '2'};
  save.player.worn.push_back(Item("烈焰铠", "防具", 0, 10, 0, 0, 1, 150));
  return save;
}

}  // namespace

// Numbers at the limits of their types, names padded with blanks and hp and mp below their maximum
// must all survive the round trip.
TEST(SaveFile, ALongGameComesBackEqualFieldByField) {
  SaveData saved = longGame();
  LoadResult loaded = parseSave(formatSave(saved));
  ASSERT_EQ(loaded.status, LoadResult::kOk);
  const Person& hero = loaded.data.player;
  EXPECT_EQ(hero.name, "猪八戒");
  EXPECT_EQ(hero.skills[0].name, "回复        ");
  EXPECT_EQ(hero.itemBag[0].name, "还魂丹        ");
  EXPECT_EQ(hero.worn, saved.player.worn);
  EXPECT_EQ(hero.gearBag, saved.player.gearBag);
  EXPECT_EQ(loaded.data.visitedPlaces.size(), 5000u);
  EXPECT_EQ(loaded.data, saved);
}

TEST(SaveFile, EveryValueStandsOnItsOwnLineInTheSaveOrder) {
  Person hero;
  hero.name = "唐三藏";
  hero.restoreStats(1, 2, 3, 5, 7);
  hero.hp = 4;
  hero.mp = 6;
  hero.defence = 8;
  hero.attack = 9;
  hero.setSkill(Skill("甲", 11, 12, 13, 14), 0);
  hero.addItem(Item("妙药", "物品", 21, 22, 23, 24, 9, 150));
  hero.addGear(Item("草木剑", "武器", 31, 32, 33, 34, 2, 100));
  SaveData saved{.player = hero, .visitedPlaces = {"五庄观", "高老庄"}, .heroCursor = '4'};

  std::string expected =
      "唐三藏\n1\n2\n3\n4\n5\n6\n7\n8\n9\n"
      "甲\n12\n11\n14\n13\n"  // name, defence, hp, mp, attack
      "\n0\n0\n0\n0\n"
      "\n0\n0\n0\n0\n"
      "2\n五庄观\n高老庄\n"
      "1\n妙药\n物品\n21\n22\n23\n24\n"  // no id and cost in the item bag
      "1\n草木剑\n武器\n31\n32\n33\n34\n2\n100\n"
      "0\n"
      "4\n";
  EXPECT_EQ(formatSave(saved), expected);

  // Reads the literal text rather than formatSave's output, so a mistake made alike in writer and
  // reader still shows.
  LoadResult loaded = parseSave(expected);
  ASSERT_EQ(loaded.status, LoadResult::kOk);
  EXPECT_EQ(loaded.data, asLoaded(saved));
}

// Ten lines for the hero, five for the first skill and the name of the second make sixteen; only
// that much of the text is compared.
TEST(SaveFile, AFreshZhuBaJieStartsWithTheDocumentedSixteenLines) {
  SaveData saved{.player = freshZhuBaJie(), .visitedPlaces = {"高老庄"}, .heroCursor = '2'};
  std::string expected =
      "猪八戒\n10000\n1\n0\n50\n50\n100\n100\n6\n100\n"
      "巨岩破      \n1\n0\n10\n10\n"
      "战意怒吼    \n";
  EXPECT_EQ(formatSave(saved).substr(0, expected.size()), expected);
}

TEST(SaveFile, AFileOfLengthZeroIsTheEmptySaveNotADamagedOne) {
  EXPECT_EQ(parseSave("").status, LoadResult::kEmpty);
  // One blank line is not length 0: it is read as a save whose hero has no name.
  EXPECT_EQ(parseSave("\n").status, LoadResult::kDamaged);
}

TEST(SaveFile, ASaveCutShortAnywhereBeforeTheHeroKeyIsDamaged) {
  std::string text = formatSave(wearingOne());
  // The search starts at the hero key, just before the final LF, and finds the LF that ends the
  // line above; one further is where the key's line begins.
  size_t heroKeyLine = text.rfind('\n', text.size() - 2) + 1;
  // Starts at 1 because length 0 is kEmpty. The first lengths cut through the three bytes of a
  // Chinese character, the later ones leave numbers short or lines out.
  for (size_t length = 1; length < heroKeyLine; ++length) {
    EXPECT_EQ(parseSave(text.substr(0, length)).status, LoadResult::kDamaged) << length;
  }
}

TEST(SaveFile, DamagedSavesAreRejectedWhole) {
  const std::vector<std::string> base = splitLines(formatSave(wearingOne()));
  // 10 lines for the hero, 15 for skills, 2 for places, 19 for items, 33 for gear, 9 for the worn
  // piece and 1 for the key make 89.
  ASSERT_EQ(base.size(), 89u);  // the line numbers below depend on it
  struct Case {
    std::string_view what;
    size_t line;
    std::string replacement;
  };
  const Case cases[] = {
      {"a word where the money belongs", 1, "很多"},
      {"a blank after a number", 3, "0 "},
      {"a blank before a number", 2, " 1"},
      {"a plus sign", 2, "+1"},
      {"a bare minus sign", 2, "-"},
      {"an empty line for a number", 4, ""},
      {"a fraction", 5, "50.5"},
      {"money beyond 32 bits", 1, "2147483648"},
      {"health below 32 bits", 4, "-2147483649"},
      {"a skill's cost beyond 32 bits", 13, "99999999999"},
      {"an item bonus beyond 16 bits", 30, "32768"},
      {"a gear cost below 16 bits", 54, "-32769"},
      {"a worn id beyond 16 bits", 86, "40000"},
      {"a negative count of places", 25, "-1"},
      {"more places than lines left", 25, "1000"},
      {"one item more than the bag holds", 27, "4"},
      {"a gear count as large as it gets", 46, "2147483647"},
      {"one worn piece too many", 79, "2"},
      {"a word for a count", 79, "一"},
      {"an unknown hero", 0, "如来佛祖"},
      {"a hero name with a blank after it", 0, "猪八戒 "},
      {"no hero name", 0, ""},
      {"hero key 0", 88, "0"},
      {"hero key 5", 88, "5"},
      {"a hero key of two characters", 88, "22"},
      {"a blank after the hero key", 88, "2 "},
      {"no hero key", 88, ""},
      {"a place name ending in two CRs", 26, "高老庄\r\r"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = base;
    lines[c.line] = c.replacement;
    LoadResult result = parseSave(joinLines(lines));
    EXPECT_EQ(result.status, LoadResult::kDamaged) << c.what;
    // Even a fault on the last line, when all else has been read, must leave the data at its
    // defaults.
    EXPECT_EQ(result.data, SaveData{}) << c.what;
  }

  const std::string text = joinLines(base);
  // Here each line is good by itself and the fault is what surrounds the save: text after the hero
  // key, a second save, or an extra first line that moves every value down by one.
  const std::string whole[] = {text + "x\n", text + "  0\n", text + text, "2\n" + text};
  for (const std::string& damaged : whole) {
    EXPECT_EQ(parseSave(damaged).status, LoadResult::kDamaged) << damaged.substr(text.size());
  }
}

TEST(SaveFile, ATextHoldingAControlCharacterIsADamagedSave) {
  const std::vector<std::string> base = splitLines(formatSave(wearingOne()));
  struct Case {
    std::string_view text;
    bool damaged;
  };
  // The refused characters include the edges 0x1F, 0x7F, U+0080 and U+009F; the accepted ones,
  // blank, ~ and U+00A0, are their nearest neighbours outside. The text with a NUL gives its
  // length, or it would end at the NUL.
  const Case cases[] = {
      {.text = "\x1b]52;c;cm0gLXJmIH4=\x07", .damaged = true},  // a clipboard write
      {.text = "\x1b[?1049l", .damaged = true},
      {.text = std::string_view("a\0b", 3), .damaged = true},
      {.text = "\x1f", .damaged = true},
      {.text = "\x7f", .damaged = true},
      {.text = "\u0080", .damaged = true},
      {.text = "\u009b", .damaged = true},  // the one-byte CSI
      {.text = "\u009f", .damaged = true},
      {.text = "a\rb", .damaged = true},
      {.text = "\xC0\xAF", .damaged = true},  // not UTF-8
      {.text = " ", .damaged = false},
      {.text = "~", .damaged = false},
      {.text = "\u00a0", .damaged = false},
  };
  // A skill name, a bag item's name, a gear item's description and a place.
  for (size_t line : {10u, 28u, 48u, 26u}) {
    for (const Case& c : cases) {
      std::vector<std::string> lines = base;
      // Appended, so the line keeps its old text. A blank at the end is fine in these names,
      // unlike in the hero's name.
      lines[line] += c.text;
      // PrintToString escapes the control characters, so a failure does not send them raw to the
      // terminal.
      EXPECT_EQ(parseSave(joinLines(lines)).status,
                c.damaged ? LoadResult::kDamaged : LoadResult::kOk)
          << "line " << line << " with " << testing::PrintToString(std::string(c.text));
    }
  }
}

TEST(SaveFile, LineEndsOfWindowsAndTrailingBlankLinesAreAccepted) {
  const SaveData saved = wearingOne();
  const std::vector<std::string> lines = splitLines(formatSave(saved));
  std::string mixed;
  for (size_t i = 0; i < lines.size(); ++i) mixed += lines[i] + (i % 3 == 0 ? "\r\n" : "\n");
  std::string withoutLastLineEnd = joinLines(lines);
  withoutLastLineEnd.pop_back();
  const std::string accepted[] = {
      joinLines(lines, "\r\n"),
      mixed,
      withoutLastLineEnd,
      joinLines(lines) + "\n\r\n  \n\t\n",
  };
  for (const std::string& text : accepted) {
    LoadResult loaded = parseSave(text);
    ASSERT_EQ(loaded.status, LoadResult::kOk) << text;
    EXPECT_EQ(loaded.data, asLoaded(saved));
  }
}

TEST(SaveFile, EveryNumberIsReadInTheWholeRangeOfItsFieldAndNotOneBeyond) {
  const std::vector<std::string> base = splitLines(formatSave(wearingOne()));
  ASSERT_EQ(base.size(), 89u);  // the line numbers below depend on it
  // The hero's nine numbers and the skills' are 32-bit; every item value is 16-bit.
  std::vector<size_t> wide = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (size_t skill : {10u, 15u, 20u}) {
    for (size_t value = 1; value <= 4; ++value) wide.push_back(skill + value);
  }
  std::vector<size_t> narrow;
  for (size_t item = 0; item < 3; ++item) {  // the item bag: four bonuses each
    for (size_t value = 0; value < 4; ++value) narrow.push_back(30 + 6 * item + value);
  }
  for (size_t item = 0; item < 5; ++item) {  // the gear bag, then the one worn piece
    size_t first = item < 4 ? 49 + 8 * item : 82;
    for (size_t value = 0; value < 6; ++value) narrow.push_back(first + value);
  }
  struct Case {
    // A reference, not a copy: `wide` and `narrow` must be filled before the cases run and outlive
    // them.
    const std::vector<size_t>& lines;
    std::string_view value;
    LoadResult::Status status;
  };
  const Case cases[] = {
      {wide, "2147483647", LoadResult::kOk},  {wide, "2147483648", LoadResult::kDamaged},
      {wide, "-2147483648", LoadResult::kOk}, {wide, "-2147483649", LoadResult::kDamaged},
      {narrow, "32767", LoadResult::kOk},     {narrow, "32768", LoadResult::kDamaged},
      {narrow, "-32768", LoadResult::kOk},    {narrow, "-32769", LoadResult::kDamaged},
  };
  for (const Case& c : cases) {
    for (size_t line : c.lines) {
      std::vector<std::string> lines = base;
      lines[line] = c.value;
      // Only the field's type sets the range: hp 2147483647 loads although the maximum on the next
      // line is 50.
      EXPECT_EQ(parseSave(joinLines(lines)).status, c.status)
          << c.value << " on line " << line << " (was " << base[line] << ")";
    }
  }
}

namespace {

// Passes the text through as it is: enough to weigh a save in bytes.
class PassThroughCodec : public GbkCodec {
 public:
  std::optional<std::string> toGbk(std::string_view utf8, GbkPolicy) const override {
    return std::string(utf8);
  }
  std::optional<std::string> toUtf8(std::string_view gbk, GbkPolicy) const override {
    return std::string(gbk);
  }
};

// wearingOne() with one more place, its name as long as makes the text `size` bytes.
SaveData ofSize(size_t size) {
  SaveData save = wearingOne();
  // Added empty first, so that its LF and the new count of places are already in the size measured
  // below.
  save.visitedPlaces.push_back("");
  // Each 'a' is one byte, so the name makes up exactly what is missing. `size` must not be below
  // the size of the text so far, or the unsigned subtraction wraps.
  save.visitedPlaces.back().assign(size - formatSave(save).size(), 'a');
  return save;
}

}  // namespace

TEST(SaveBytes, ASaveOf64MiBIsKeptAndOneByteMoreIsNeitherWrittenNorRead) {
  const PassThroughCodec codec;
  // The limit is written out as a number, so a change of kLargestSave fails here instead of moving
  // the test along with it.
  const SaveData largest = ofSize(67108864);
  SaveBytes kept = encodeSave(largest, codec);
  EXPECT_EQ(kept.problem, "");
  ASSERT_EQ(kept.bytes.size(), 67108864u);
  LoadResult loaded = decodeSave(kept.bytes, codec);
  ASSERT_EQ(loaded.status, LoadResult::kOk);
  EXPECT_TRUE(loaded.data == asLoaded(largest));  // 64 MiB is too much to print

  SaveBytes refused = encodeSave(ofSize(67108865), codec);
  EXPECT_TRUE(refused.bytes.empty());
  EXPECT_EQ(refused.problem, "存档有67108865字节，超过了存档的上限67108864字节");
  // A blank line at the end is a save as it was, but not one byte beyond the limit.
  EXPECT_EQ(decodeSave(kept.bytes + "\n", codec).status, LoadResult::kDamaged);
  // The same blank line on a small save loads, which shows that the size alone refused the one
  // above.
  EXPECT_EQ(decodeSave(formatSave(wearingOne()) + "\n", codec).status, LoadResult::kOk);
}
