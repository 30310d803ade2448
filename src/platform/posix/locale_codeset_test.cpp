/*
 * Runs tables of names and variable values through codesetNamed, playerCodeset and scriptOfLocale.
 * The variables are passed as arguments, so the tables leave the environment alone. Only the test
 * that has a locale loaded changes LC_ALL, and it puts the old state back at its end.
 */
#include "platform/posix/locale_codeset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Codeset, TheGbkFamilyIsKnownByItsNamesAndAllElseIsUtf8) {
  struct Case {
    std::string_view name;
    Codeset codeset;
  };
  // Lower-case spellings match because codesetNamed compares only upper-cased letters and digits.
  // The empty name matches nothing and falls through to kUtf8.
  const Case cases[] = {
      {.name = "UTF-8", .codeset = Codeset::kUtf8},
      {.name = "utf8", .codeset = Codeset::kUtf8},
      {.name = "ANSI_X3.4-1968", .codeset = Codeset::kUtf8},
      {.name = "ISO-8859-1", .codeset = Codeset::kUtf8},
      {.name = "", .codeset = Codeset::kUtf8},
      {.name = "GBK", .codeset = Codeset::kGbk},
      {.name = "gbk", .codeset = Codeset::kGbk},
      {.name = "CP936", .codeset = Codeset::kGbk},
      {.name = "GB2312", .codeset = Codeset::kGbk},
      {.name = "GB18030", .codeset = Codeset::kGb18030},
      {.name = "gb18030", .codeset = Codeset::kGb18030},
  };
  for (const Case& c : cases) EXPECT_EQ(codesetNamed(c.name), c.codeset) << c.name;
}

TEST(Codeset, ALocaleNamedUtf8OrCIsUtf8AndTheFirstVariableSetNamesIt) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
  };
  // The text of the first non-empty value settles each row, so no locale is loaded and the
  // machine's own settings do not matter. In the fifth row the empty lcAll is passed over and
  // "zh_CN.utf8" decides before lang is looked at.
  const Case cases[] = {
      {.lcAll = nullptr, .lcCtype = nullptr, .lang = nullptr},
      {.lcAll = "", .lcCtype = "", .lang = "C"},
      {.lcAll = "POSIX", .lcCtype = "zh_CN.GBK", .lang = "zh_CN.GBK"},
      {.lcAll = "C.UTF-8", .lcCtype = "zh_CN.GBK", .lang = "zh_CN.GBK"},
      {.lcAll = "", .lcCtype = "zh_CN.utf8", .lang = "zh_CN.GBK"},
      {.lcAll = nullptr, .lcCtype = nullptr, .lang = "en_US.UTF-8@euro"},
      {.lcAll = nullptr, .lcCtype = nullptr, .lang = "xx_YY.utf8"},  // not installed: "C"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(playerCodeset(c.lcAll, c.lcCtype, c.lang), Codeset::kUtf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(Codeset, AnyOtherLocaleIsAskedWhatItsCodesetIs) {
  const char* saved = std::getenv("LC_ALL");
  // Copied, since setenv may invalidate what getenv returned; afterwards saved only tells unset
  // from set.
  std::string before = saved ? saved : "";
  for (const char* name : {"zh_CN.GBK", "zh_CN.GB18030", "zh_CN", "nonexistent_LOCALE"}) {
    // localeCodesetName reads the environment, not the arguments, so the name must stand in both.
    // The expected value is computed because it depends on which locales are installed.
    setenv("LC_ALL", name, 1);
    EXPECT_EQ(playerCodeset(name, nullptr, nullptr), codesetNamed(localeCodesetName())) << name;
  }
  if (saved) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

// The language of the messages decides the script, whatever the codeset:
// LC_CTYPE alone (a Taiwanese keyboard in an English session) does not.
TEST(Script, TheFirstOfLcAllLcMessagesAndLangThatIsSetNamesIt) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Script script;
  };
  // An empty value is passed over, but "C" counts as set: it gives kSimplified although lang says
  // zh_TW.
  const Case cases[] = {
      {.lcAll = nullptr, .lcMessages = nullptr, .lang = "zh_TW.UTF-8", .script = Script::kTaiwan},
      {.lcAll = nullptr, .lcMessages = nullptr, .lang = "zh_HK.UTF-8", .script = Script::kHongKong},
      {.lcAll = "",
       .lcMessages = "zh_MO.UTF-8",
       .lang = "zh_CN.UTF-8",
       .script = Script::kHongKong},
      {.lcAll = "zh_CN.GBK",
       .lcMessages = "zh_TW.UTF-8",
       .lang = "zh_TW",
       .script = Script::kSimplified},
      {.lcAll = "C", .lcMessages = nullptr, .lang = "zh_TW.UTF-8", .script = Script::kSimplified},
      {.lcAll = nullptr, .lcMessages = "", .lang = "zh_TW.GBK", .script = Script::kTaiwan},
      {.lcAll = nullptr, .lcMessages = nullptr, .lang = nullptr, .script = Script::kSimplified},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scriptOfLocale(c.lcAll, c.lcMessages, c.lang), c.script)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
