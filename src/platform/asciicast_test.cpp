#include "platform/asciicast.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/line_editor.h"
#include "support/json_reader.h"

namespace {

TEST(JsonString, EscapesEveryControlCodeTheQuoteAndTheBackslashAndKeepsChinese) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {.text = "", .json = R"("")"},
      {.text = "\x1b[1;33m金箍棒\x1b[0m", .json = R"("\u001b[1;33m金箍棒\u001b[0m")"},
      {.text = "\"引号\" \\ /", .json = R"("\"引号\" \\ /")"},
      {.text = "a\r\nb\tc\b", .json = R"("a\r\nb\tc\b")"},
      {.text = std::string("\0\x01\x1f\x7f", 4), .json = R"("\u0000\u0001\u001f\u007f")"},
      {.text = " ~", .json = R"(" ~")"},  // the first and last printable ASCII
      {.text = "\xC2\x80\xC2\x9F\xC2\xA0", .json = "\"\\u0080\\u009f\xC2\xA0\""},  // C1, then NBSP
      {.text = "\xE2\x80\xA8\xE2\x80\xA9", .json = R"("\u2028\u2029")"},
      {.text = "┏━┓●…“”", .json = R"("┏━┓●…“”")"},
      {.text = "\xF0\xA0\x80\x80", .json = "\"\xF0\xA0\x80\x80\""},  // beyond U+FFFF, as it is
      {.text = "a\xFF"
               "b\xE4\xB8",
       .json = "\"a\xEF\xBF\xBD"
               "b\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsonString(c.text), c.json) << testing::PrintToString(c.text);
  }
}

TEST(JsonString, KeepsTheSequencesWholeAndReplacesWhatIsNoUtf8) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"\x1b[?1049h\x1b[2J\x1b[H", R"("\u001b[?1049h\u001b[2J\u001b[H")"},
      {"\x1b[17G \x1b[17G", R"("\u001b[17G \u001b[17G")"},
      {"C:\\duqitan\\", R"("C:\\duqitan\\")"},
      {"\x0b\x0c", R"("\u000b\u000c")"},
      {"杜其坦 ─ ＊", R"("杜其坦 ─ ＊")"},
      {"\xc0\xaf", R"("��")"},       // an overlong slash
      {"\xed\xa0\x80", R"("���")"},  // a surrogate
  };
  for (const Case& c : cases) {
    std::string json = jsonString(c.text);
    EXPECT_EQ(json, c.json) << c.json;
    std::optional<Json> read = readJson(json);
    ASSERT_TRUE(read && read->string()) << c.json;
    if (c.json.find("�") == std::string::npos) {
      EXPECT_EQ(*read->string(), c.text) << c.json;
    }
  }
}

TEST(Asciicast, EveryByteComesBackFromItsJson) {
  std::string all;
  for (int b = 0; b < 0x80; ++b) all += static_cast<char>(b);
  all += "中文，一二三";
  std::optional<Json> read = readJson(jsonString(all));
  ASSERT_TRUE(read && read->string());
  EXPECT_EQ(*read->string(), all);
}

TEST(Asciicast, TheHeaderSaysVersionTwoTheWindowTheTimeAndTheEnvironment) {
  EXPECT_EQ(asciicastHeader(119, 24, 1700000000),
            "{\"version\": 2, \"width\": 119, \"height\": 24, \"timestamp\": 1700000000}");
  std::string header =
      asciicastHeader(119, 24, 1700000000, {{"TERM", "xterm-256color"}, {"SHELL", "/bin/\"sh\""}});
  EXPECT_EQ(header,
            "{\"version\": 2, \"width\": 119, \"height\": 24, \"timestamp\": 1700000000, "
            "\"env\": {\"TERM\": \"xterm-256color\", \"SHELL\": \"/bin/\\\"sh\\\"\"}}");
  std::optional<Json> read = readJson(header);
  ASSERT_TRUE(read && read->object());
  EXPECT_EQ(*read->object()->at("version").number(), 2);
  EXPECT_EQ(*read->object()->at("env").object()->at("SHELL").string(), "/bin/\"sh\"");
}

TEST(Asciicast, AnOutputEventIsTheTimeInSecondsOAndTheText) {
  struct Case {
    double seconds;
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {0, "x", "[0.000000, \"o\", \"x\"]"},
      {1.5, "\x1b[2J第一", "[1.500000, \"o\", \"\\u001b[2J第一\"]"},
      {3600.0000004, "\r\n", "[3600.000000, \"o\", \"\\r\\n\"]"},
      {-0.001, "a", "[0.000000, \"o\", \"a\"]"},  // a clock set back never goes before the start
  };
  for (const Case& c : cases) {
    std::string line = asciicastOutput(c.seconds, c.text);
    EXPECT_EQ(line, c.line);
    std::optional<Json> read = readJson(line);
    ASSERT_TRUE(read && read->array() && read->array()->size() == 3) << line;
    EXPECT_EQ(*(*read->array())[1].string(), "o");
    EXPECT_EQ(*(*read->array())[2].string(), c.text);
  }
}

TEST(Asciicast, TypedTextIsMaskedColumnForColumnWithItsMovesKept) {
  struct Case {
    std::string echo;
    std::string masked;
  };
  const Case cases[] = {
      {"a", "*"},
      {"屠龙刀", "＊＊＊"},  // each two columns, as one glyph
      {"Ab 1\n", "** *\n"},
      {"\b \b", "\b \b"},
      {"\b\b  \b\b", "\b\b  \b\b"},
      {"\x1b[1A\x1b[118C刀", "\x1b[1A\x1b[118C＊"},
      {"\x1b[Kx", "\x1b[K*"},
      {"\x1b"
       "7x",
       "\x1b"
       "7*"},
      // An echo cut off inside a sequence keeps what there is.
      {"a\x1b[1", "*\x1b[1"},
      // DEL (0x7F) ends no sequence: the 'A' after it does, and stays.
      {"\x1b[1\x7f"
       "Ax",
       "\x1b[1\x7f"
       "A*"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(maskTyped(c.echo, LineEditor::gameShape), c.masked) << c.echo;
  }
  // An ESC at the echo's very end is kept, and nothing past the echo is read
  // (the bytes in a buffer of their own size, which the sanitizers watch).
  auto cut = std::make_unique<char[]>(3);
  std::memcpy(cut.get(), "ab\x1b", 3);
  EXPECT_EQ(maskTyped(std::string_view(cut.get(), 3), LineEditor::gameShape), "**\x1b");
  // A character the terminal draws one column short gets a column of filler
  // after it: two columns, not one glyph.
  auto shortOne = [](std::string_view) { return CharacterShape{.columns = 2, .oneGlyph = false}; };
  EXPECT_EQ(maskTyped("─", shortOne), "**");
}

}  // namespace
