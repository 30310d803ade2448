/*
 * Holds the key tables to their own rules, the help text to the tables, and actionOf to its
 * handling of case and range. The first two tests walk everyScreensKeys, so they cover a table
 * only once it is listed there.
 */
#include "console/screen_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/help_screen.h"
#include "support/key_names.h"

namespace {

// A key added to a table without its words (or a screen's key listed twice)
// fails here, before any document is read.
TEST(ScreenKeys, EveryKeyIsOnceOnItsScreenAndNamedByItsWords) {
  for (const ScreenKeys& screen : everyScreensKeys()) {
    SCOPED_TRACE(screen.name);
    // Started afresh for each screen: A may mean different things on two screens, but not on two
    // rows of one.
    std::set<char> seen;
    for (const KeyWords& row : screen.rows) {
      ASSERT_FALSE(row.keys.empty());
      EXPECT_FALSE(row.usage.empty()) << row.keys;
      if (row.help.empty()) {
        EXPECT_EQ(row.keys, "0") << "only a way back may be left out of the help";
      }
      for (char key : row.keys) {
        EXPECT_TRUE(seen.insert(key).second) << "'" << key << "' twice";
        EXPECT_FALSE(key >= 'a' && key <= 'z') << "a letter is written in upper case: " << key;
        if (!row.help.empty()) {
          EXPECT_TRUE(namesKey(row.help, key, row.keys)) << row.help;
        }
        EXPECT_TRUE(namesKey(row.usage, key, row.keys)) << row.usage;
      }
      // The cast matters where char is signed: a byte above 0x7F would be negative there and pass
      // as ASCII.
      for (char c : row.usage) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << row.usage;
    }
  }
}

// The help is drawn from the tables: every key's words stand in it.
TEST(ScreenKeys, TheHelpTellsEveryKeyItHasWordsFor) {
  const std::string_view help = helpText();
  for (const ScreenKeys& screen : everyScreensKeys()) {
    for (const KeyWords& row : screen.rows) {
      if (!row.help.empty()) {
        EXPECT_NE(help.find(row.help), help.npos) << row.help;
      }
    }
  }
}

TEST(ScreenKeys, ALetterTakesBothCasesAndAnUnlistedKeyDoesNothing) {
  struct Case {
    int key;
    std::optional<ExploreAction> action;
  };
  // 'm' is 109 and becomes 77, 'M', before the lookup. '1' + 256 is 305, which would shrink to '1'
  // again in a char, so actionOf has to refuse anything above 127 before it converts.
  const Case cases[] = {
      {'1', ExploreAction::kCharacter},
      {'0', ExploreAction::kSaveAndQuit},
      {'M', ExploreAction::kMapStyle},
      {'m', ExploreAction::kMapStyle},
      {'l', ExploreAction::kFightLog},
      {'J', ExploreAction::kProgress},
      {'?', ExploreAction::kHelp},
      {'7', std::nullopt},
      {' ', std::nullopt},
      {'x', std::nullopt},
      {0, std::nullopt},
      {'M' + 128, std::nullopt},
      {'1' + 256, std::nullopt},
      {-1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(actionOf(kExploreKeys, c.key), c.action) << c.key;
  // The buying keys end at '8', one for each good on a page.
  EXPECT_EQ(actionOf(kShopKeys, '8'), ShopAction::kBuy);
  EXPECT_EQ(actionOf(kShopKeys, '9'), std::nullopt);
  EXPECT_EQ(actionOf(kFightKeys, '3'), FightAction::kSkill);
  EXPECT_EQ(actionOf(kFightKeys, '4'), std::nullopt);
  EXPECT_EQ(actionOf(kHeroKeys, ' '), HeroAction::kChoose);
}

}  // namespace
