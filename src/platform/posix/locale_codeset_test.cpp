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
  std::string before = saved ? saved : "";
  for (const char* name : {"zh_CN.GBK", "zh_CN.GB18030", "zh_CN", "nonexistent_LOCALE"}) {
    setenv("LC_ALL", name, 1);
    EXPECT_EQ(playerCodeset(name, nullptr, nullptr), codesetNamed(localeCodesetName())) << name;
  }
  if (saved) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace

namespace {

TEST(ShownName, ANameComesOutOnTheTerminalAsTheBytesTheSystemGave) {
  struct Case {
    std::string_view name;  // as the system gives it
    Codeset codeset;
    std::string_view text;  // as the game holds it
  };
  const Case cases[] = {
      // 存档 in GBK, then a name with trail bytes that are ASCII letters and
      // signs on their own (丂 is 81 40, 乗 is 81 5C).
      {"/home/\xB4\xE6\xB5\xB5/duqitan/vey.dat", Codeset::kGbk, "/home/存档/duqitan/vey.dat"},
      {"/tmp/\x9B\xCF\x81\x40\x81\x5C/vey.dat", Codeset::kGbk, "/tmp/浵丂乗/vey.dat"},
      {"/home/\xB4\xE6\xB5\xB5/vey.dat", Codeset::kGb18030, "/home/存档/vey.dat"},
      {"/home/存档/duqitan/vey.dat", Codeset::kUtf8, "/home/存档/duqitan/vey.dat"},
      {"/home/a b/vey.dat", Codeset::kUtf8, "/home/a b/vey.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = shownName(c.name, c.codeset);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(TerminalEncoding(c.codeset).encode(text), c.name);
  }
}

}  // namespace
