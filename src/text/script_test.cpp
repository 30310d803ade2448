/*
 * Checks the conversion between Simplified and Traditional characters in both directions, and the
 * choice of a script from language names. One table of texts serves the way out and the way back,
 * so a row added to it must survive the round trip in both places' forms. The reviewed exceptions
 * are read from their own header, which puts a new entry there under test with no change here. The
 * tests share only constant tables and can run in any order.
 */
#include "text/script.h"

#include <gtest/gtest.h>

#include <string>

#include "text/script_exceptions.h"
#include "text/width.h"

namespace {

struct Case {
  std::string_view simplified;
  std::string_view taiwan;
  std::string_view hongKong;
};

// Words of the game's own texts, where a character-by-character conversion
// goes wrong (里/裡/裏, 后/後, 复/復/覆, 干/乾) or the two places differ.
constexpr Case kCases[] = {
    {"草木剑", "草木劍", "草木劍"},
    {"施主不妨在这里休息一晚。", "施主不妨在這裡休息一晚。", "施主不妨在這裏休息一晚。"},
    {"袖里乾坤    ", "袖裡乾坤    ", "袖裏乾坤    "},
    {"战斗记录（最新的在最后）", "戰鬥記錄（最新的在最後）", "戰鬥記錄（最新的在最後）"},
    {"恢复生命值", "恢復生命值", "恢復生命值"},
    {"你就是传说中的白龙马吗？", "你就是傳說中的白龍馬嗎？", "你就是傳説中的白龍馬嗎？"},
    {"峰岩重叠，涧壑湾环", "峰巖重疊，澗壑灣環", "峯巖重疊，澗壑灣環"},
    {"瑞祥吉兆，亭台楼阁", "瑞祥吉兆，亭臺樓閣", "瑞祥吉兆，亭台樓閣"},
    // What is no Chinese character stays byte for byte, the colours among it.
    {"\x1b[1;33m金币：\x1b[0m 100 ╔══╗ ●…", "\x1b[1;33m金幣：\x1b[0m 100 ╔══╗ ●…",
     "\x1b[1;33m金幣：\x1b[0m 100 ╔══╗ ●…"},
    {"", "", ""},
    {"ASCII only, longer than eight bytes", "ASCII only, longer than eight bytes",
     "ASCII only, longer than eight bytes"},
};

TEST(Script, TheGameTextsComeOutInEachPlacesForms) {
  for (const Case& c : kCases) {
    EXPECT_EQ(inScript(c.simplified, Script::kTaiwan), c.taiwan) << c.simplified;
    EXPECT_EQ(inScript(c.simplified, Script::kHongKong), c.hongKong) << c.simplified;
    EXPECT_EQ(inScript(c.simplified, Script::kSimplified), c.simplified);
  }
}

TEST(Script, ConvertingAppendsToWhatIsThere) {
  // 前 takes three bytes, so the conversion starts with a base of 3 and has to count its write
  // positions from there; counted from 0, 後 would land on 前.
  std::string out = "前";
  convertScript("后面", Script::kTaiwan, out);
  EXPECT_EQ(out, "前後面");
  // A form of four bytes where the character had three: what was there stays too.
  out = "前";
  // The value is longer than its key, so convert cuts `out` back to base + at = 3 + 0 bytes,
  // appends the four-byte value and calls itself for 后 with a base of 7.
  convertScript("暅后", Script::kTaiwan, out);
  EXPECT_EQ(out, "前𣈶後");
}

TEST(Script, TypedTraditionalWordsComeBackSimplifiedAndSimplifiedOnesStay) {
  for (const Case& c : kCases) {
    EXPECT_EQ(fromScript(c.taiwan, Script::kTaiwan), c.simplified) << c.taiwan;
    EXPECT_EQ(fromScript(c.hongKong, Script::kHongKong), c.simplified) << c.hongKong;
    // A row's Simplified text must hold nothing that the dictionary of typed Taiwan words would
    // change.
    EXPECT_EQ(fromScript(c.simplified, Script::kTaiwan), c.simplified);
    EXPECT_EQ(fromScript(c.taiwan, Script::kSimplified), c.taiwan);
  }
}

// Bytes from outside (a typed line) may be cut or broken: they are kept as
// they are, and nothing is read past the end.
TEST(Script, BrokenBytesPassAsTheyAre) {
  // Sequences cut before their last byte, and continuation bytes with no lead: each is stepped
  // over one byte at a time.
  for (std::string_view broken : {"\xE8", "\xE8\xBF", "\x80\x80", "a\xE2\x94", "\xF0\x9F"}) {
    EXPECT_EQ(fromScript(broken, Script::kTaiwan), broken);
    EXPECT_EQ(inScript(broken, Script::kHongKong), broken);
  }
  EXPECT_EQ(fromScript("劍\xFF劍", Script::kTaiwan), "剑\xFF剑");
  // The first E8 looks like a three-byte lead, but E5, the first byte of 剑, is no continuation
  // byte. Only E8 is skipped, and 剑 is still found.
  EXPECT_EQ(inScript("剑\xE8剑\xE8", Script::kTaiwan), "劍\xE8劍\xE8");
}

// Each exception: the game's own form, in both places, in place of OpenCC's.
TEST(Script, EachReviewedExceptionIsShownInTheGamesForm) {
  for (const ScriptException& e : kScriptExceptions) {
    for (Script script : {Script::kTaiwan, Script::kHongKong}) {
      EXPECT_EQ(inScript(e.simplified, script), e.traditional) << e.reason;
      // Together with the line above, this fails for an entry whose two forms are the same, which
      // would be no exception.
      EXPECT_NE(inScript(e.simplified, script), e.opencc) << e.reason;
      // An equal width keeps the columns of a screen in line.
      EXPECT_EQ(gbkWidth(e.traditional), gbkWidth(e.simplified));
      EXPECT_EQ(fromScript(e.traditional, script), e.simplified) << e.reason;
    }
  }
  // In the game's sentences too.
  EXPECT_EQ(inScript("2.背包  3.交谈", Script::kTaiwan), "2.背包  3.交談");
  EXPECT_EQ(inScript("：此系统没有GBK转换器（iconv）", Script::kHongKong),
            "：此系統沒有GBK轉換器（iconv）");
  EXPECT_EQ(inScript("辟尘大王", Script::kTaiwan), "辟塵大王");
}

TEST(Script, ALanguageNamesItsScript) {
  struct Named {
    std::string_view name;
    Script script;
  };
  // Hans outweighs a region (zh-Hans-HK), and a region outweighs Hant (zh-Hant-HK). In zh_CN@Hant
  // the name is cut at the @ before its words are read, so Hant doesn't count; zhTW is a single
  // word and not zh.
  constexpr Named kNames[] = {
      {"zh_TW.UTF-8", Script::kTaiwan},     {"zh_TW", Script::kTaiwan},
      {"zh_TW.Big5", Script::kTaiwan},      {"zh_HK.UTF-8", Script::kHongKong},
      {"zh_MO", Script::kHongKong},         {"zh-TW", Script::kTaiwan},
      {"zh-hk", Script::kHongKong},         {"zh-MO", Script::kHongKong},
      {"zh-Hant", Script::kTaiwan},         {"zh_Hant", Script::kTaiwan},
      {"zh-Hant-HK", Script::kHongKong},    {"zh-Hant-CN", Script::kTaiwan},
      {"zh-Hans-HK", Script::kSimplified},  {"zh-Hans", Script::kSimplified},
      {"zh_CN.UTF-8", Script::kSimplified}, {"zh_CN.GBK", Script::kSimplified},
      {"zh_SG", Script::kSimplified},       {"zh", Script::kSimplified},
      {"zh_CN@Hant", Script::kSimplified},  {"zh_TW@radical", Script::kTaiwan},
      {"zh_HK@stroke", Script::kHongKong},  {"en_US.UTF-8", Script::kSimplified},
      {"en-TW", Script::kSimplified},       {"C", Script::kSimplified},
      {"POSIX", Script::kSimplified},       {"", Script::kSimplified},
      {"zhTW", Script::kSimplified},
  };
  for (const Named& n : kNames) EXPECT_EQ(scriptOfLanguage(n.name), n.script) << n.name;
  struct Listed {
    std::string_view names;
    Script script;
  };
  // The first Chinese entry decides even when it gives Simplified, as zh-CN before zh-TW does. zhx
  // is three letters long and is passed over, which leaves zh-MO to decide.
  constexpr Listed kLists[] = {
      {"zh-TW,zh,en-US", Script::kTaiwan},
      {"en-US,zh-HK,zh-CN", Script::kHongKong},
      {"en-US,zh-CN,zh-TW", Script::kSimplified},
      {"en-US,en", Script::kSimplified},
      {"ZH-Hant", Script::kTaiwan},
      {"", Script::kSimplified},
      {"zhx-TW,zh-MO", Script::kHongKong},
  };
  for (const Listed& l : kLists) EXPECT_EQ(scriptOfLanguages(l.names), l.script) << l.names;
  EXPECT_EQ(traditionalFor(Script::kHongKong), Script::kHongKong);
  EXPECT_EQ(traditionalFor(Script::kSimplified), Script::kTaiwan);
  EXPECT_EQ(traditionalFor(Script::kTaiwan), Script::kTaiwan);
}

}  // namespace
