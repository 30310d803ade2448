#include <gtest/gtest.h>
#include <locale.h>
#include <signal.h>
#include <vterm.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "text/utf8.h"

namespace {

// What a recording holds, read as an asciicast player reads it.
struct Cast {
  int width = 0;
  int height = 0;
  std::vector<double> times;
  std::vector<std::string> texts;  // of the output events, in order
};

// The JSON string that starts at `at` (its opening quote), as the JSON RFC
// reads it; empty when it is no string. `at` moves past its closing quote.
std::optional<std::string> jsonStringAt(const std::string& line, size_t& at) {
  if (at >= line.size() || line[at] != '"') return std::nullopt;
  std::string text;
  for (++at; at < line.size(); ++at) {
    unsigned char c = static_cast<unsigned char>(line[at]);
    if (c == '"') {
      ++at;
      return text;
    }
    if (c < 0x20) return std::nullopt;  // a control code must be escaped
    if (c != '\\') {
      text += static_cast<char>(c);
      continue;
    }
    if (++at == line.size()) return std::nullopt;
    switch (line[at]) {
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case '/': text += '/'; break;
      case 'b': text += '\b'; break;
      case 'f': text += '\f'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'u': {
        if (at + 4 >= line.size()) return std::nullopt;
        uint32_t code = std::stoul(line.substr(at + 1, 4), nullptr, 16);
        at += 4;
        if (code >= 0xD800 && code < 0xDC00 && line.compare(at + 1, 2, "\\u") == 0) {
          uint32_t low = std::stoul(line.substr(at + 3, 4), nullptr, 16);
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          at += 6;
        }
        appendUtf8(text, code);
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

// The header and every event; a line that is not as the format says fails the test.
Cast readCast(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  Cast cast;
  std::getline(in, line);
  std::smatch header;
  EXPECT_TRUE(std::regex_match(
      line, header,
      std::regex(R"(\{"version": 2, "width": (\d+), "height": (\d+), "timestamp": \d+\})")))
      << line;
  if (header.size() == 3) {
    cast.width = std::stoi(header[1]);
    cast.height = std::stoi(header[2]);
  }
  while (std::getline(in, line)) {
    std::smatch event;
    EXPECT_TRUE(std::regex_search(line, event, std::regex(R"(^\[(\d+\.\d{6}), "o", )"))) << line;
    if (event.empty()) continue;
    size_t at = event.length(0);
    std::optional<std::string> text = jsonStringAt(line, at);
    EXPECT_TRUE(text && line.substr(at) == "]") << line;
    cast.times.push_back(std::stod(event[1]));
    cast.texts.push_back(text.value_or(""));
  }
  return cast;
}

// The screen a player shows at the end of the recording's events, one row a line.
std::string replayed(const Cast& cast) {
  VTerm* vterm = vterm_new(cast.height, cast.width);
  vterm_set_utf8(vterm, 1);
  VTermScreen* screen = vterm_obtain_screen(vterm);
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
  for (const std::string& text : cast.texts) vterm_input_write(vterm, text.data(), text.size());
  std::string rows;
  for (int r = 0; r < cast.height; ++r) rows += screenRow(screen, r, cast.width) + "\n";
  vterm_free(vterm);
  return rows;
}

// Every way of drawing the game goes into the recording: screens, an echoed
// typed name and its Backspace (as asterisks), the size notice and the
// screen drawn again, the last words on the player's own screen. `path`: the
// recording, which replays to each screen as soon as the game has drawn it.
void playRecorded(PtySession& game, const std::string& path) {
  ASSERT_TRUE(game.waitForText("您的选择："));
  game.type("1");
  ASSERT_TRUE(game.waitForText("按下任意键以继续…"));
  game.type("x");
  ASSERT_TRUE(game.waitForText("请选择你的角色"));
  game.type("d ");
  ASSERT_TRUE(game.waitForText("你现在所处在：高老庄"));
  game.type("121");
  ASSERT_TRUE(game.waitForText("请输入你想穿戴的装备名字"));
  game.type("草木剑X\x7f");
  game.settle();
  // What was typed is the player's own: it shows as asterisks in the
  // columns it took, one full-width asterisk for each Chinese character.
  std::string shown = game.screenText();
  size_t typed = shown.find("\n草木剑\n");
  ASSERT_NE(typed, std::string::npos) << shown;
  EXPECT_EQ(replayed(readCast(path)), shown.replace(typed + 1, 9, "＊＊＊"));
  std::string all;
  for (const std::string& text : readCast(path).texts) all += text;
  EXPECT_NE(all.find("请输入你想穿戴的装备名字：\r\n＊＊＊*\x1b"), std::string::npos) << all;
  EXPECT_EQ(all.find("请输入你想穿戴的装备名字：\r\n草"), std::string::npos);
  game.resize(24, 80);
  ASSERT_TRUE(game.waitForText("请放大窗口"));
  game.settle();
  EXPECT_EQ(replayed(readCast(path)), game.screenText());
  game.resize(24, 119);
  ASSERT_TRUE(game.waitForText("请输入你想穿戴的装备名字"));
  game.type("\r");
  ASSERT_TRUE(game.waitForText("穿戴成功"));
  game.type("x");
  ASSERT_TRUE(game.waitForText("1.技能"));
  game.settle();
}

}  // namespace

TEST(Recording, ARecordingReplaysToTheScreensTheGameShowed) {
  struct Case {
    const char* locale;
    bool gbk;
  };
  for (const Case& c : {Case{"C.UTF-8", false}, Case{"zh_CN.GBK", true}}) {
    SCOPED_TRACE(c.locale);
    if (c.gbk) {
      locale_t locale = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
      if (locale == nullptr) GTEST_SKIP() << "no zh_CN.GBK locale";
      freelocale(locale);
    }
    TempDir home;
    const std::string path = home.path() + "/run.cast";
    PtySession game({.dataHome = home.path(),
                     .locale = c.locale,
                     .rows = 24,
                     .columns = 119,
                     .arguments = {"--record", path},
                     .gbkTerminal = c.gbk});
    playRecorded(game, path);
    // In the middle of the run: each line is in the file as soon as it is drawn.
    Cast cast = readCast(path);
    EXPECT_EQ(cast.width, 119);
    EXPECT_EQ(cast.height, 24);
    EXPECT_EQ(replayed(cast), game.screenText());
    for (size_t i = 1; i < cast.times.size(); ++i) EXPECT_LE(cast.times[i - 1], cast.times[i]);
    // What was typed is no event of its own, and its echo is masked.
    game.type("0");
    ASSERT_TRUE(game.waitForText("你现在所处在"));
    game.type("0");
    ASSERT_EQ(game.waitForExit(), 0);
    cast = readCast(path);
    EXPECT_EQ(replayed(cast), game.screenText());
    EXPECT_NE(game.screenText().find("游戏已存档"), std::string::npos);
  }
}

TEST(Recording, AGameKilledMidWayLeavesARecordingOfWholeLinesUpToItsLastScreen) {
  TempDir home;
  const std::string path = home.path() + "/run.cast";
  PtySession game(
      {.dataHome = home.path(), .rows = 24, .columns = 119, .arguments = {"--record", path}});
  ASSERT_TRUE(game.waitForText("您的选择："));
  game.type("1");
  ASSERT_TRUE(game.waitForText("按下任意键以继续…"));
  game.type("x");
  ASSERT_TRUE(game.waitForText("请选择你的角色"));
  game.type("d ");
  ASSERT_TRUE(game.waitForText("你现在所处在：高老庄"));
  game.type("4");
  ASSERT_TRUE(game.waitForText("P.使用道具"));
  game.type("a");
  game.settle();
  game.signal(SIGKILL);
  ASSERT_EQ(game.waitForExit(), 128 + SIGKILL);
  // readCast fails on any line that is no whole event.
  std::ifstream in(path, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(all.ends_with("]\n")) << "the last line is cut short";
  Cast cast = readCast(path);
  EXPECT_GT(cast.texts.size(), 4u);
  EXPECT_EQ(replayed(cast), game.screenText());
}

TEST(Recording, ARecordingThatCannotBeOpenedIsToldAndEndsTheRunWithTwo) {
  TempDir home;
  PtySession game(
      {.dataHome = home.path(), .arguments = {"--record", home.path() + "/no/run.cast"}});
  EXPECT_EQ(game.waitForExit(), 2);
  EXPECT_TRUE(game.rowOf("cannot open the recording file"));
  EXPECT_FALSE(game.rowOf("您的选择："));
}
