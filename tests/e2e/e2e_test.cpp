/*
 * Plays the game in a pseudo-terminal and judges it from outside: by the screen's cells, the raw
 * bytes received, the terminal settings left behind, the exit status and the files on the disk.
 * The usual path is a fresh TempDir as data home, a PtySession on it, startAsPigsy up to the
 * exploration screen, then keys, signals or resizes. The game draws at its own pace, so a check
 * follows a wait for a text, for quiet or for the exit. Where a save matters, a second session on
 * the same data home, started once the first is gone, loads it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/disk_save_store.h"
#include "pty_session.h"
#include "text/gbk_codec.h"

namespace {

// A new game with 猪八戒, up to the exploration screen.
void startAsPigsy(PtySession& game) {
  ASSERT_TRUE(game.waitForText("您的选择："));
  game.type("1");
  ASSERT_TRUE(game.waitForText("按下任意键以继续…"));
  game.type("x");
  ASSERT_TRUE(game.waitForText("请选择你的角色"));
  // One step right in the hero choice shows 猪八戒, and the blank then takes him. A failed ASSERT in
  // this helper leaves the helper only: the calling test is marked as failed but runs on.
  game.type("d");
  ASSERT_TRUE(game.waitForText("猪八戒"));
  game.type(" ");
  ASSERT_TRUE(game.waitForText("你现在所处在：高老庄"));
}

// Every row that holds `bar` ends with it in the same column.
void expectRightEdgesLineUp(const PtySession& game, std::string_view bar, int firstRow,
                            int lastRow) {
  // Empty until the first row has been measured; that row's edge is then the measure for the rest,
  // so callers need not know the column.
  std::optional<int> column;
  for (int r = firstRow; r <= lastRow; ++r) {
    std::string row = game.row(r);
    std::optional<int> edge = game.lastColumnOf(r, bar);
    ASSERT_TRUE(edge) << "row " << r << ": " << row;
    // A row with a single bar would offer its left wall as the right edge; asking for two
    // different bars rules that out.
    ASSERT_GT(*edge, *game.columnOf(r, bar)) << "row " << r << ": " << row;
    if (!column) column = edge;
    EXPECT_EQ(*edge, *column) << "row " << r << ": " << row;
  }
}

TEST(Terminal, TitleBoxLinesUpInAUtf8Terminal) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  ASSERT_TRUE(game.waitForText("您的选择："));
  // The box is six rows high: the upper corners on `top`, walls on the next four rows, the lower
  // corners on `top + 5`.
  int top = *game.rowOf("┏");
  EXPECT_EQ(game.columnOf(top, "┓"), game.columnOf(top + 5, "┛"));
  expectRightEdgesLineUp(game, "┃", top + 1, top + 4);
  EXPECT_EQ(game.columnOf(top + 1, "┃"), game.columnOf(top, "┏"));
  EXPECT_EQ(game.lastColumnOf(top + 1, "┃"), game.columnOf(top, "┓"));
}

TEST(Terminal, TitleBoxLinesUpInAGbkTerminalDrawnByAUtf8One) {
  // The locale is opened just to learn whether this system has it, and freed at once. Without it
  // the test is skipped, as the game could not be run under it.
  locale_t locale = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (locale == nullptr)
    GTEST_SKIP() << "no zh_CN.GBK locale (localedef -i zh_CN -f GBK zh_CN.GBK)";
  freelocale(locale);
  TempDir home;
  PtySession game({.dataHome = home.path(), .locale = "zh_CN.GBK", .gbkTerminal = true});
  ASSERT_TRUE(game.waitForText("您的选择："));
  int top = *game.rowOf("┏");
  EXPECT_EQ(game.columnOf(top, "┓"), game.columnOf(top + 5, "┛"));
  expectRightEdgesLineUp(game, "┃", top + 1, top + 4);
  EXPECT_EQ(game.lastColumnOf(top + 1, "┃"), game.columnOf(top, "┓")) << game.screenText();
}

TEST(Terminal, BothWorldMapsLineUpInAUtf8Terminal) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  startAsPigsy(game);
  int header = *game.rowOf("地图：");
  expectRightEdgesLineUp(game, "║", header + 1, header + 17);
  game.type("m");
  ASSERT_TRUE(game.waitUntil([&] {
    return game.rowOf("大雷音寺  ").has_value() ||
           game.row(header + 1).find("盘丝洞") != std::string::npos;
  }));
  // The wait above ends as soon as one mark is on the screen, when lower rows may still be on
  // their way; the edges are measured after the drawing has come to rest.
  game.settle();
  expectRightEdgesLineUp(game, "║", header + 1, header + 10);
}

TEST(Terminal, StatusPanelAndSkillTableLineUpInAUtf8Terminal) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  startAsPigsy(game);
  game.type("1");
  ASSERT_TRUE(game.waitForText("1.技能  2.装备  0.返回"));
  int box = *game.rowOf("┌");
  EXPECT_EQ(game.lastColumnOf(box, "┐"), game.lastColumnOf(box + 1, "│"));
  EXPECT_EQ(game.lastColumnOf(box, "┐"), game.lastColumnOf(box + 2, "┘"));
  // The divider's top has to stand right above the bar in front of the second entry.
  EXPECT_EQ(game.columnOf(box, "┬"), game.columnOf(box + 1, "│ 2."));
  game.type("1");
  ASSERT_TRUE(game.waitForText("空格.查看所有可更换技能"));
  int table = *game.rowOf("┌");
  // The top corner gives the column for the whole table of nine rows: cells on rows 1, 3, 5 and 7
  // end in │, the rules between them on 2, 4 and 6 in ┤, and the last row, 8, in ┘.
  std::optional<int> edge = game.lastColumnOf(table, "┐");
  for (int r : {1, 3, 5, 7})
    EXPECT_EQ(game.lastColumnOf(table + r, "│"), edge) << game.row(table + r);
  for (int r : {2, 4, 6}) EXPECT_EQ(game.lastColumnOf(table + r, "┤"), edge) << game.row(table + r);
  EXPECT_EQ(game.lastColumnOf(table + 8, "┘"), edge);
}

TEST(Terminal, BattleScreenPutsEachPieceInItsPlace) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  startAsPigsy(game);
  game.type("4");
  ASSERT_TRUE(game.waitForText("P.使用道具    0.逃跑"));
  EXPECT_EQ(game.columnOf(0, "【猪八戒】LV.1"), 0);
  EXPECT_EQ(game.columnOf(0, "【辟尘大王】LV.0"), 62);
  EXPECT_EQ(game.columnOf(1, "HP:"), 0);
  // Both fighters have an HP: on this row, so the first one found is the hero's, at column 0, and
  // the last one the enemy's, at 62.
  EXPECT_EQ(game.lastColumnOf(1, "HP:"), 62);
  EXPECT_EQ(game.lastColumnOf(3, "技能1："), 62);
  // Both checks of the drawing count from column 66: its top is at 82 on row 6, its slashes at 77
  // on row 19. A drawing moved as a whole fails both.
  EXPECT_EQ(game.columnOf(6, "___"), 66 + 16);
  EXPECT_EQ(game.columnOf(19, "/          \\"), 66 + 11);
  EXPECT_EQ(game.columnOf(20, "A.普通攻击"), 0);
  EXPECT_EQ(game.columnOf(22, "P.使用道具"), 0);
  // Rows of one-column blocks in bright red (palette 1) make up the health gauge.
  EXPECT_EQ(game.foregroundAt(1, 3), 1);
}

// The settings a new terminal starts with, as the game found them.
termios freshTerminalSettings() {
  int master = -1, slave = -1;
  termios settings{};
  // The null arguments ask for the system's defaults, so nothing set on the game's own terminal
  // reaches this reference. If no pair can be opened, the settings stay all zeros.
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
    tcgetattr(slave, &settings);
    close(slave);
    close(master);
  }
  return settings;
}

void expectSameSettings(const termios& now, const termios& before) {
  EXPECT_EQ(now.c_iflag, before.c_iflag);
  EXPECT_EQ(now.c_oflag, before.c_oflag);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  EXPECT_EQ(now.c_cflag, before.c_cflag);
  // VMIN and VTIME rule how a read waits once line mode is off, so a program that reads single
  // keys may change them along with the flags.
  EXPECT_EQ(now.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(now.c_cc[VTIME], before.c_cc[VTIME]);
}

TEST(Terminal, QuitSignalsMidGameKeepTheGameAndGiveTheTerminalBack) {
  struct Case {
    const char* what;
    int signal;
    std::string keys;  // typed instead of sent, when the terminal sends the signal
  };
  // In the two typed cases the test sends no signal itself, and `signal` only gives the status to
  // expect: Ctrl-C is SIGINT, number 2, so 130.
  const Case cases[] = {
      {"hangup", SIGHUP, ""},       {"terminate", SIGTERM, ""},   {"Ctrl-C", SIGINT, "\x03"},
      {"Ctrl-\\", SIGQUIT, "\x1c"}, {"user signal", SIGUSR1, ""}, {"alarm", SIGALRM, ""},
      {"broken pipe", SIGPIPE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir home;
    {
      PtySession game({.dataHome = home.path()});
      startAsPigsy(game);
      game.type("6");
      ASSERT_TRUE(game.waitForText("金币：10000"));
      // This purchase costs 100 coins, 10000 down to 9900. It marks the hero, so a loaded save can
      // be told from a new game.
      game.type("1");
      ASSERT_TRUE(game.waitForText("金币：9900"));
      if (c.keys.empty()) {
        game.signal(c.signal);
      } else {
        game.type(c.keys);
      }
      EXPECT_EQ(game.waitForExit(), 128 + c.signal);
      // Read after the exit, since the game may put the settings back as late as its last steps.
      expectSameSettings(game.terminalSettings(), freshTerminalSettings());
    }
    // The block above has ended the first session; a copy still running would have this one
    // refused. Key 2 loads the save, and 9900 coins show that it was written after the purchase.
    PtySession again({.dataHome = home.path()});
    ASSERT_TRUE(again.waitForText("您的选择："));
    again.type("2");
    ASSERT_TRUE(again.waitForText("你现在所处在：高老庄"));
    again.type("1");
    EXPECT_TRUE(again.waitForText("金币：9900"));
  }
}

TEST(Terminal, ACrashSignalGivesTheTerminalBackAndEndsTheGameAsItWould) {
  // By default these signals end a process with a core dump. The test asks for the terminal and
  // the status only, not for a save: SIGILL is 4, so 132.
  for (int signal : {SIGILL, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir home;
    PtySession game({.dataHome = home.path()});
    startAsPigsy(game);
    game.signal(signal);
    EXPECT_EQ(game.waitForExit(), 128 + signal);
    expectSameSettings(game.terminalSettings(), freshTerminalSettings());
    EXPECT_FALSE(game.rowOf("你现在所处在"));  // the alternate screen is left
  }
}

TEST(Terminal, AFaultInTheGameSavesTheHeroGivesTheTerminalBackAndSaysWhereTheSaveIs) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator takes the allocations the fault is injected into";
#endif
  TempDir home;
  {
    // A preloaded library is bound ahead of the standard ones, so it can make an allocation fail
    // inside the game as built. The byte 0x1d typed below sets the fault off, after the purchase
    // that the save must hold.
    PtySession game({.dataHome = home.path(), .environment = {{"LD_PRELOAD", DUQITAN_FAULT_SHIM}}});
    startAsPigsy(game);
    game.type("6");
    ASSERT_TRUE(game.waitForText("金币：10000"));
    game.type("1");
    ASSERT_TRUE(game.waitForText("金币：9900"));
    game.type("\x1d");
    // 70 keeps a fault apart from the other ends tested here: 0 for a quit, 1 for a refused start
    // or a failed save, 2 for a bad log or recording file, 3 for a failed write to one, and 128
    // plus the number for a signal.
    EXPECT_EQ(game.waitForExit(), 70);
    game.settle();
    expectSameSettings(game.terminalSettings(), freshTerminalSettings());
    EXPECT_FALSE(game.rowOf("金币：9900"));  // the alternate screen is left
    std::optional<int> told = game.rowOf("游戏出错，已中止：std::bad_alloc");
    ASSERT_TRUE(told) << game.screenText();
    EXPECT_EQ(game.rowOf("游戏已存档：" + home.path() + "/duqitan/vey.dat"), *told + 1)
        << game.screenText();
  }
  PtySession again({.dataHome = home.path()});
  ASSERT_TRUE(again.waitForText("您的选择："));
  again.type("2");
  ASSERT_TRUE(again.waitForText("你现在所处在：高老庄"));
  again.type("1");
  EXPECT_TRUE(again.waitForText("金币：9900"));
}

TEST(Terminal, CtrlZGivesTheTerminalBackAndContinuingRedrawsTheScreen) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  startAsPigsy(game);
  game.settle();
  // Kept to compare with the screen after the stop, hence the settle before it: a half-drawn
  // screen would never match the full redraw.
  std::string screen = game.screenText();
  game.type("\x1a");
  ASSERT_TRUE(game.waitForStop());
  termios stopped = game.terminalSettings();
  // While the game is stopped the shell has the terminal, and its user needs line editing and
  // echo. After SIGCONT the game must turn line mode off again, or a key would not reach it before
  // Enter.
  EXPECT_TRUE(stopped.c_lflag & ICANON);
  EXPECT_TRUE(stopped.c_lflag & ECHO);
  EXPECT_FALSE(game.rowOf("你现在所处在"));
  game.signal(SIGCONT);
  ASSERT_TRUE(game.waitForText("你现在所处在：高老庄"));
  game.settle();
  EXPECT_EQ(game.screenText(), screen);
  EXPECT_FALSE(game.terminalSettings().c_lflag & ICANON);
  // The game still answers.
  game.type("m");
  EXPECT_TRUE(game.waitForText("盘丝洞--玄音洞"));
}

TEST(Terminal, AfterCtrlZAtTheWearPromptTheGameStillEditsTheLine) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  startAsPigsy(game);
  // Three keys in one go: 1 opens the status panel, 2 the equipment, 1 the prompt for a name. They
  // need no waits between them, as the terminal keeps what has not been read yet.
  game.type("121");
  ASSERT_TRUE(game.waitForText("请输入你想穿戴的装备名字："));
  // What the line under the prompt shows: the typed text, echoed.
  auto typed = [&] {
    // The prompt is looked up at each call, since the screen is left and drawn again between
    // calls. Without a prompt the result is empty, so a wait simply goes on.
    std::optional<int> prompt = game.rowOf("请输入你想穿戴的装备名字：");
    return prompt ? game.row(*prompt + 1) : std::string();
  };
  game.type("草");
  ASSERT_TRUE(game.waitUntil([&] { return typed().starts_with("草"); }));
  game.type("\x1a");
  ASSERT_TRUE(game.waitForStop());
  game.signal(SIGCONT);
  ASSERT_TRUE(game.waitUntil([&] { return typed().starts_with("草"); }));
  // 草 was typed before the stop, so 草木剑 comes out only if the game kept its line. The X and the
  // backspace show that it still edits it, and the Enter below that it holds what the screen
  // shows.
  game.type("木剑X\x7f");
  ASSERT_TRUE(game.waitUntil([&] { return typed() == "草木剑"; })) << typed();
  game.type("\r");
  EXPECT_TRUE(game.waitForText("穿戴成功!")) << game.screenText();
}

TEST(Terminal, ATypedLineOnScreenStaysInStepWithTheLineTheGameHolds) {
  // The width of 25 columns is twelve wide characters, 24, and the one-column 0.
  const std::string again = "请重新输入（输入0返回）：";
  auto a = [](int n) { return std::string(static_cast<size_t>(n), 'a'); };
  struct Case {
    const char* what;
    bool afterAWrongName;  // the line then starts after a prompt 25 columns wide
    // 0x7f is the backspace key, 0x15 Ctrl-U, which takes back the whole line, and 0x17 Ctrl-W,
    // which takes back a word. A Z typed after them shows where the next character lands.
    std::string keys;
    // The rows from the one the line starts on, as the screen must show them;
    // the row after them is empty.
    std::vector<std::string> rows;
  };
  // The screen is 120 columns wide. 150 typed fill one row and 30 columns of the next; 60 taken
  // back leave 90, so Z follows on the first row. After the prompt of 25 columns 95 more fit: of
  // 100 typed, five go over the edge, and six taken back leave room for just the Z. A wide
  // character at column 119 does not fit in the last column and moves to the next row whole.
  const std::vector<Case> cases = {
      {"a full row, one back",
       false,
       a(120) + "\x7f"
                "Z",
       {a(119) + "Z"}},
      {"150 typed, 60 back", false, a(150) + std::string(60, '\x7f') + "Z", {a(90) + "Z"}},
      {"back to a full row", false, a(121) + "\x7f", {a(120)}},
      {"back to a full row, then one more",
       false,
       a(121) + "\x7f"
                "Z",
       {a(120), "Z"}},
      {"a wide character that did not fit", false, a(119) + "草", {a(119), "草"}},
      {"the same taken back",
       false,
       a(119) + "草\x7f"
                "Z",
       {a(119) + "Z"}},
      {"a box character split by the edge",
       false,
       a(119) + "─\x7f"
                "Z",
       {a(119) + "Z"}},
      {"Ctrl-U over two rows",
       false,
       a(150) + "\x15"
                "Z",
       {"Z"}},
      {"Ctrl-W over two rows",
       false,
       "ab " + std::string(130, 'c') +
           "\x17"
           "Z",
       {"ab Z"}},
      {"after a prompt of 25 columns",
       true,
       a(100) + std::string(6, '\x7f') + "Z",
       {again + a(94) + "Z"}},
      {"after it, over the edge and back", true, a(96) + "\x7f\x7f", {again + a(94)}},
      // Characters the width rule cannot lay out are not taken.
      {"an emoji beyond the tables",
       false,
       "ab\U0001F680\x7f"
       "Z",
       {"aZ"}},
      {"a combining accent",
       false,
       "abe\u0301\x7f"
       "Z",
       {"abZ"}},
      {"a zero-width space",
       false,
       "ab\u200b\x7f"
       "Z",
       {"aZ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir home;
    PtySession game({.dataHome = home.path()});
    startAsPigsy(game);
    game.type("121");
    ASSERT_TRUE(game.waitForText("请输入你想穿戴的装备名字："));
    int first = *game.rowOf("请输入你想穿戴的装备名字：") + 1;
    if (c.afterAWrongName) {
      game.type("x\r");
      ASSERT_TRUE(game.waitForText(again));
      // The repeated prompt takes its answer on its own row, while the first prompt takes it on
      // the row below; hence no + 1 here.
      first = *game.rowOf(again);
    }
    game.type(c.keys);
    game.settle();
    auto shown = [&] {
      std::vector<std::string> rows;
      // The `<=` reads one row more than the case lists, so characters left behind on a row that
      // the deletions emptied are found.
      for (size_t r = 0; r <= c.rows.size(); ++r) rows.push_back(game.row(first + r));
      return rows;
    };
    std::vector<std::string> expected = c.rows;
    expected.push_back("");
    EXPECT_EQ(shown(), expected);
    // The screen drawn again shows the line the game holds: the same rows.
    game.resize(41, 120);
    // Only the height has changed. The width stays at 120, so the line must break at the same
    // places when it is drawn again.
    game.settle(300ms);
    EXPECT_EQ(shown(), expected) << "drawn again";
  }
}

TEST(Terminal, ASmallWindowThatTheTerminalGrowsOnRequestNeverShowsTheSizeNotice) {
  TempDir home;
  PtySession game({.dataHome = home.path(), .rows = 24, .columns = 80});
  // As a terminal that honours the request does.
  ASSERT_TRUE(
      game.waitUntil([&] { return game.received().find("\x1b[8;24;119t") != std::string::npos; }));
  // The sequence asked for 24 rows and 119 columns: the height as it was, the width up from 80.
  // The test plays the terminal's part and grants just that.
  game.resize(24, 119);
  ASSERT_TRUE(game.waitForText("您的选择："));
  EXPECT_EQ(game.received().find("请放大窗口"), std::string::npos);
  // The first and the last place of the request are the same, so it was sent once. Like the notice
  // above it is looked for in all bytes received, which also shows what was on the screen only for
  // a moment.
  EXPECT_EQ(game.received().find("\x1b[8;"), game.received().rfind("\x1b[8;"));
}

TEST(Terminal, ASmallWindowShowsTheSizeNoticeAndTheScreenComesBackWhenItGrows) {
  TempDir home;
  PtySession game({.dataHome = home.path(), .rows = 24, .columns = 80});
  ASSERT_TRUE(game.waitForText("请放大窗口"));
  EXPECT_TRUE(game.rowOf("窗口大小：宽80 高24"));
  EXPECT_FALSE(game.rowOf("您的选择："));
  // A key pressed under the notice is not acted on: the title comes back, not the intro.
  game.type("1");
  // The key has to be read while the notice is up. Were the window to grow first, the title screen
  // could take the key and rightly start the intro.
  game.settle();
  game.resize(40, 120);
  ASSERT_TRUE(game.waitForText("您的选择："));
  EXPECT_FALSE(game.rowOf("请放大窗口"));
  game.settle();
  EXPECT_FALSE(game.rowOf("按下任意键以继续…")) << game.screenText();
  startAsPigsy(game);
  game.type("4");  // a fight
  ASSERT_TRUE(game.waitForText("P.使用道具    0.逃跑"));
  game.settle();
  std::string fight = game.screenText();
  game.resize(24, 80);
  ASSERT_TRUE(game.waitForText("请放大窗口"));
  game.resize(40, 120);
  ASSERT_TRUE(game.waitForText("P.使用道具    0.逃跑"));
  game.settle();
  // The whole screen is compared, so the resize may neither lose a part of the fight nor let a
  // turn pass.
  EXPECT_EQ(game.screenText(), fight);
}

TEST(Terminal, ASaveIsConfirmedOnTheNormalScreenWithTheFileItWentTo) {
  struct Case {
    const char* what;
    int signal;  // 0: the player's '0'
  };
  for (const Case& c : {Case{"save and quit", 0}, Case{"terminate", SIGTERM}}) {
    SCOPED_TRACE(c.what);
    TempDir home;
    PtySession game({.dataHome = home.path()});
    startAsPigsy(game);
    if (c.signal == 0) {
      game.type("0");
    } else {
      game.signal(c.signal);
    }
    EXPECT_EQ(game.waitForExit(), c.signal == 0 ? 0 : 128 + c.signal);
    std::optional<int> line = game.rowOf("游戏已存档：" + home.path() + "/duqitan/vey.dat");
    EXPECT_TRUE(line) << game.screenText();
    EXPECT_FALSE(game.rowOf("你现在所处在"));
  }
}

// Reads `fd` until `text` has come (true) or the input ends or five seconds pass.
bool readUntil(int fd, std::string_view text, std::string& got) {
  // The end is fixed once and each poll gets what is left of it, so output that trickles in cannot
  // stretch the five seconds. `got` keeps all bytes from call to call: a text split over two reads
  // is found, and one that came early is found without reading.
  auto end = std::chrono::steady_clock::now() + 5s;
  while (got.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    // Zero means that the writing end is closed and nothing more will come; below zero is an
    // error.
    if (count <= 0) return false;
    got.append(buffer, static_cast<size_t>(count));
  }
  return true;
}

TEST(Terminal, KeysFromTheTerminalIntoAPipeThatClosesSaveTheHeroAndGiveTheTerminalBack) {
  // As `duqitan | head -c 3000`: the keys come from the terminal, the screens
  // go into a pipe, and whoever reads it stops while the game goes on.
  TempDir home;
  int pipe[2];
  // O_CLOEXEC closes these descriptors in a program started from here. A reading end left open in
  // the game would count as a reader, and closing this one would then raise no SIGPIPE.
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  PtySession game({.dataHome = home.path(), .output = pipe[1]});
  ::close(pipe[1]);
  // This process has closed its own copy of the writing end by now: a read reports the end of a
  // pipe only when no copy is open any more.
  std::string screens;
  ASSERT_TRUE(readUntil(pipe[0], "您的选择：", screens));
  game.type("1");
  ASSERT_TRUE(readUntil(pipe[0], "按下任意键以继续…", screens));
  game.type("x");
  ASSERT_TRUE(readUntil(pipe[0], "请选择你的角色", screens));
  game.type("d ");
  // These are raw bytes and no drawn screen, so the colour sequence in front of the place's name
  // is part of the text to find.
  ASSERT_TRUE(readUntil(pipe[0], "你现在所处在：\x1b[1;33m高老庄", screens));
  ::close(pipe[0]);

  game.type("m");  // the next screen finds no reader
  // A write to a pipe without a reader raises SIGPIPE, number 13, so the status is 141. The save
  // is then read straight from the disk, as this session's screens went into the pipe.
  EXPECT_EQ(game.waitForExit(), 128 + SIGPIPE);
  expectSameSettings(game.terminalSettings(), freshTerminalSettings());
  LoadResult saved = DiskSaveStore(home.path() + "/duqitan/vey.dat").read();
  ASSERT_EQ(saved.status, LoadResult::kOk);
  EXPECT_EQ(saved.data.player.name, "猪八戒");
}

TEST(Terminal, ASignalWhoseSaveFailsEndsTheGameWithStatusOne) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& folder)> spoil;  // false when it cannot apply here
  };
  const Case cases[] = {
      {"a folder in the save's place",
       [](const std::string& folder) {
         // A file cannot be renamed over a folder, and with something in it the folder cannot be
         // removed by a plain remove either.
         std::filesystem::create_directories(folder + "/vey.dat/kept");
         return true;
       }},
      {"a save folder without write permission",
       [](const std::string& folder) {
         if (::geteuid() == 0) return false;  // root writes anyway
         // Read and search stay allowed, but no file can be created, renamed or removed in the
         // folder.
         std::filesystem::permissions(folder, std::filesystem::perms(0555));
         return true;
       }},
  };
  for (const Case& c : cases) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
      SCOPED_TRACE(std::string(c.what) + ", " + strsignal(signal));
      TempDir home;
      const std::string folder = home.path() + "/duqitan";
      PtySession game({.dataHome = home.path()});
      startAsPigsy(game);
      // The folder is spoiled only once the game is under way, so the start succeeds and the save
      // is what fails. False ends the loop over the signals, since the reason is the same for
      // each, and the next case follows.
      if (!c.spoil(folder)) break;
      game.signal(signal);
      EXPECT_EQ(game.waitForExit(), 1);
      EXPECT_TRUE(game.rowOf("open error!")) << game.screenText();
      EXPECT_FALSE(game.rowOf("游戏已存档"));
      expectSameSettings(game.terminalSettings(), freshTerminalSettings());
      // With write permission back, the folder's files can be deleted when the test cleans up.
      std::filesystem::permissions(folder, std::filesystem::perms(0755));
    }
  }
}

TEST(Terminal, InAGbkLocaleTheSaveIsNamedInTheBytesTheSystemGave) {
  locale_t locale = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (locale == nullptr)
    GTEST_SKIP() << "no zh_CN.GBK locale (localedef -i zh_CN -f GBK zh_CN.GBK)";
  freelocale(locale);
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  // The strict result is used unchecked, so this is for texts that GBK can write in full.
  auto gbk = [&](std::string_view text) { return *codec->toGbk(text, GbkPolicy::kStrict); };
  TempDir temp;
  // The folder's name on the disk is made of GBK bytes. Below, `home` is looked for just as it
  // stands while the words before it are converted: a game that converted the path too would print
  // other bytes.
  const std::string home = temp.path() + "/" + gbk("存档");
  std::filesystem::create_directory(home);
  PtySession game({.dataHome = home, .locale = "zh_CN.GBK"});
  auto waitFor = [&](std::string_view text) {
    // The session is not set up as a GBK terminal, so texts are converted first and looked for in
    // the raw bytes instead of on the screen.
    return game.waitUntil([&] { return game.received().find(gbk(text)) != std::string::npos; });
  };
  ASSERT_TRUE(waitFor("您的选择："));
  game.type("1");
  ASSERT_TRUE(waitFor("按下任意键以继续…"));
  game.type("xd ");
  ASSERT_TRUE(waitFor("你现在所处在："));
  game.type("0");
  EXPECT_EQ(game.waitForExit(), 0);
  EXPECT_NE(game.received().find(gbk("游戏已存档：") + home + "/duqitan/vey.dat"),
            std::string::npos);
}

TEST(Terminal, InAGbkLocaleALogThatCannotBeOpenedIsNamedInTheBytesTheSystemGave) {
  locale_t locale = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (locale == nullptr)
    GTEST_SKIP() << "no zh_CN.GBK locale (localedef -i zh_CN -f GBK zh_CN.GBK)";
  freelocale(locale);
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  auto gbk = [&](std::string_view text) { return *codec->toGbk(text, GbkPolicy::kStrict); };
  TempDir temp;
  // Nothing creates the folder 没有, so the open fails for want of a folder, and the message has to
  // repeat both GBK names byte for byte.
  const std::string log = temp.path() + "/" + gbk("没有") + "/" + gbk("战斗.log");
  PtySession game({.dataHome = temp.path(), .locale = "zh_CN.GBK", .arguments = {"--log", log}});
  EXPECT_EQ(game.waitForExit(), 2);
  EXPECT_NE(game.received().find("cannot open the log file '" + log + "': No such file"),
            std::string::npos)
      << game.received();
}

TEST(Terminal, ADumbTerminalIsToldTheGameNeedsAnsiSequences) {
  TempDir home;
  PtySession game({.dataHome = home.path(), .term = "dumb"});
  EXPECT_EQ(game.waitForExit(), 1);
  EXPECT_TRUE(game.rowOf("ANSI"));
  EXPECT_FALSE(game.rowOf("您的选择："));
  // The refusal has to come before the game takes its lock: a run that cannot start leaves no
  // trace in the data home.
  EXPECT_FALSE(std::filesystem::exists(home.path() + "/duqitan/vey.lock"));
}

TEST(Terminal, AQuitFromTheTitleLeavesTheMessageOnTheNormalScreen) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  ASSERT_TRUE(game.waitForText("您的选择："));
  game.type("3");
  EXPECT_EQ(game.waitForExit(), 0);
  EXPECT_TRUE(game.rowOf("您已成功退出游戏！"));
  EXPECT_FALSE(game.rowOf("您的选择："));
}

TEST(Terminal, ASecondCopyIsRefusedWhileOneRuns) {
  TempDir home;
  PtySession first({.dataHome = home.path()});
  // The title shows that the first copy is up. Without this wait the two would race, and either
  // one could be refused.
  ASSERT_TRUE(first.waitForText("您的选择："));
  PtySession second({.dataHome = home.path()});
  EXPECT_EQ(second.waitForExit(), 1);
  EXPECT_TRUE(second.rowOf("游戏已在另一个窗口中运行，请先退出该游戏"));
  EXPECT_TRUE(first.rowOf("您的选择："));
}

// The lines in the file the game is writing, read while it runs.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  // A last line without its line end is returned as well, so an event written only in part shows
  // up as a shorter text and fails the comparison.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Terminal, TheLogFileHoldsEachEventTheMomentItHappens) {
  TempDir home;
  const std::string log = home.path() + "/fight.log";
  // A line from an earlier run: it must still be the first one at the end, so the game has to add
  // to the file and not empty it.
  std::ofstream(log, std::ios::binary) << "上一局\n";
  PtySession game({.dataHome = home.path(), .arguments = {"--log", log}});
  startAsPigsy(game);
  game.type("4");
  ASSERT_TRUE(game.waitForText("P.使用道具"));
  game.type("0");
  ASSERT_TRUE(game.waitForText("是否撤退"));
  const std::vector<std::string> fled = {"上一局", "猪八戒在高老庄挑战辟尘大王",
                                         "猪八戒逃离了与辟尘大王的战斗"};
  // Compared while the game still runs and waits for a key: an event held back in a buffer until
  // the exit would be missing here.
  EXPECT_EQ(linesOf(log), fled);
  game.type("x");
  ASSERT_TRUE(game.waitForText("你现在所处在"));
  game.type("L");
  ASSERT_TRUE(game.waitForText("输入A或D左右翻页，输入0返回："));
  EXPECT_TRUE(game.rowOf("猪八戒逃离了与辟尘大王的战斗"));
  EXPECT_TRUE(game.rowOf("猪八戒退出了战斗"));
  EXPECT_FALSE(game.rowOf("上一局"));  // the screen shows this session's log only
  game.type("0");
  ASSERT_TRUE(game.waitForText("你现在所处在"));
  game.type("0");
  EXPECT_EQ(game.waitForExit(), 0);
  std::vector<std::string> all = fled;
  all.push_back("猪八戒退出了战斗");
  EXPECT_EQ(linesOf(log), all);
}

TEST(Terminal, ALogFileThatCannotBeOpenedIsToldAndEndsTheRunWithTwo) {
  TempDir home;
  const std::string log = home.path() + "/missing/fight.log";
  PtySession game({.dataHome = home.path(), .arguments = {"--log", log}});
  EXPECT_EQ(game.waitForExit(), 2);
  EXPECT_TRUE(
      game.rowOf("duqitan: cannot open the log file '" + log + "': No such file or directory"))
      << game.screenText();
  EXPECT_FALSE(game.rowOf("您的选择："));
  // Not even the save folder is made, so the log is tried before the game prepares its data home.
  EXPECT_FALSE(std::filesystem::exists(home.path() + "/duqitan"));
}

// A FIFO with a reader that opened it and then takes nothing, as a `cat`
// stopped with Ctrl-Z; or, before open(), none at all.
struct Fifo {
  explicit Fifo(std::string path) : path(std::move(path)) {
    // The parameter has the member's name and has been moved from, so `this->` is needed to reach
    // the real path.
    made = mkfifo(this->path.c_str(), 0600) == 0;
  }
  ~Fifo() {
    // A test that closes the reader itself must set it to -1, or the same number would be closed a
    // second time here, when it may belong to another file.
    if (reader >= 0) close(reader);
  }
  bool open() {
    // With O_NONBLOCK the reading end opens at once, although no writer is there yet, and later
    // reads return instead of waiting.
    reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return reader >= 0;
  }
  // What the reader would get now, without waiting.
  std::string take() const {
    std::string got;
    char buffer[4096];
    // Ends at 0, when no writer has the FIFO open, or at -1, when one has but nothing is waiting.
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, size_t(n));
    return got;
  }
  std::string path;
  bool made = false;
  int reader = -1;
};

TEST(Terminal, ARecordingWhoseReaderStopsReadingHoldsUpNoSignalNorTheSave) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir home;
    Fifo fifo(home.path() + "/run.cast");
    ASSERT_TRUE(fifo.made && fifo.open());
    {
      // The reader is open before the game starts, as a FIFO without one is refused. The 200
      // columns give the long message at the end room on one row, where it is looked for.
      PtySession game(
          {.dataHome = home.path(), .columns = 200, .arguments = {"--record", fifo.path}});
      startAsPigsy(game);
      game.type("6");
      ASSERT_TRUE(game.waitForText("金币：10000"));
      game.type("1");
      ASSERT_TRUE(game.waitForText("金币：9900"));
      game.type("0");
      ASSERT_TRUE(game.waitForText("你现在所处在"));
      // The map drawn again and again: far more than the FIFO holds.
      game.type(std::string(200, 'm'));
      game.settle(300ms);
      ASSERT_TRUE(game.rowOf("你现在所处在"));
      game.signal(signal);
      // One second is the point of the test: a write waiting for room in the full FIFO would hold
      // up the save and the exit for as long as the reader stays stopped.
      EXPECT_EQ(game.waitForExit(1s), 128 + signal);
      expectSameSettings(game.terminalSettings(), freshTerminalSettings());
      EXPECT_TRUE(game.rowOf("游戏已存档"));
      EXPECT_TRUE(game.rowOf("could not be written to the recording file '" + fifo.path +
                             "': what reads it did not keep up"))
          << game.screenText();
    }
    PtySession again({.dataHome = home.path()});
    ASSERT_TRUE(again.waitForText("您的选择："));
    again.type("2");
    ASSERT_TRUE(again.waitForText("你现在所处在：高老庄"));
    again.type("1");
    EXPECT_TRUE(again.waitForText("金币：9900"));
  }
}

TEST(Terminal, AFifoThatNothingReadsIsRefusedAtStartWithTwo) {
  for (const char* flag : {"--log", "--record"}) {
    SCOPED_TRACE(flag);
    TempDir home;
    Fifo fifo(home.path() + "/out");
    ASSERT_TRUE(fifo.made);
    PtySession game({.dataHome = home.path(), .columns = 200, .arguments = {flag, fifo.path}});
    // A plain open of a FIFO for writing waits until a reader comes. Here none ever does, so an
    // end within two seconds shows that the game did not wait.
    EXPECT_EQ(game.waitForExit(2s), 2);
    EXPECT_TRUE(game.rowOf("'" + fifo.path +
                           "': it is a FIFO that no program reads (start its reader first)"))
        << game.screenText();
    EXPECT_FALSE(game.rowOf("您的选择："));
  }
}

// The game plays on past a log or recording that fails, tells it at the
// end, and its exit status says so: 3, the hero saved all the same.
TEST(Terminal, AFailedLogOrRecordingWriteIsToldAtTheEndAndTheStatusIsThree) {
  struct Case {
    const char* flag;
    std::string file;
    std::string told;
  };
  TempDir home;
  Fifo fifo(home.path() + "/fight.log");
  ASSERT_TRUE(fifo.made && fifo.open());
  // /dev/full opens like any file and refuses each write for lack of space, so the start succeeds
  // and the failure comes in the middle of play.
  const Case cases[] = {
      {"--log", "/dev/full", "cannot write to the log file '/dev/full': No space left on device"},
      {"--record", "/dev/full",
       "cannot write to the recording file '/dev/full': No space left on device"},
      // A reader that has gone away: no SIGPIPE ends the game.
      {"--log", fifo.path, "cannot write to the log file '" + fifo.path + "': Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    if (c.file == "/dev/full" && !std::filesystem::exists("/dev/full")) continue;
    // The cases share one data home. Without the last save, each starts afresh, and the vey.dat
    // found at its end is its own.
    std::filesystem::remove_all(home.path() + "/duqitan");
    PtySession game({.dataHome = home.path(), .columns = 200, .arguments = {c.flag, c.file}});
    startAsPigsy(game);
    game.type("4");
    ASSERT_TRUE(game.waitForText("P.使用道具"));
    // The first event is taken out to show that the log worked; then the reader goes, and the
    // flight from the fight is the write that fails. The -1 keeps the Fifo from closing the
    // descriptor again.
    if (fifo.reader >= 0 && c.file == fifo.path) {
      EXPECT_EQ(fifo.take(), "猪八戒在高老庄挑战辟尘大王\n");
      close(fifo.reader);
      fifo.reader = -1;
    }
    game.type("0");
    ASSERT_TRUE(game.waitForText("是否撤退"));
    game.type("x");
    ASSERT_TRUE(game.waitForText("你现在所处在"));
    game.type("0");
    EXPECT_EQ(game.waitForExit(), 3);
    EXPECT_TRUE(game.rowOf("duqitan: " + c.told)) << game.screenText();
    EXPECT_TRUE(game.rowOf("游戏已存档"));
    EXPECT_TRUE(std::filesystem::exists(home.path() + "/duqitan/vey.dat"));
  }
}

// The whole file, byte for byte; empty when it cannot be opened, so a file that has vanished fails
// the comparison as a changed one does.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Terminal, TheSavesOwnFilesAndOneFileForBothAreRefusedBeforeAnythingIsOpened) {
  TempDir home;
  const std::string data = home.path() + "/duqitan";
  std::filesystem::create_directories(data);
  const std::vector<std::string> kept = {data + "/vey.dat", data + "/vey.dat.bak",
                                         data + "/vey.lock", home.path() + "/run.log"};
  // Each file holds its own path, so one emptied, written to or replaced by another is noticed.
  for (const std::string& file : kept) std::ofstream(file, std::ios::binary) << file << "\n";
  std::filesystem::create_symlink(data + "/vey.dat", home.path() + "/link");
  struct Case {
    std::vector<std::string> arguments;
    std::string told;
  };
  // `file` is the name as given and `reached` the file it leads to. The two differ for the link,
  // and the message has to tell both.
  auto own = [&](const std::string& flag, const std::string& file, const std::string& reached) {
    return Case{
        {flag, file},
        flag + " '" + file + "' is the game's own file '" + reached + "': name another file"};
  };
  // The name ending in a1b2c3 belongs to no file yet and must be refused by its form alone. The
  // last case reaches one run.log by two spellings, the second going up from the data home and
  // down again, so comparing the texts would miss it.
  const Case cases[] = {
      own("--record", data + "/vey.dat", data + "/vey.dat"),
      own("--log", data + "/vey.dat.bak", data + "/vey.dat.bak"),
      own("--log", data + "/vey.lock", data + "/vey.lock"),
      own("--record", home.path() + "/link", data + "/vey.dat"),
      own("--record", data + "/.vey.dat.a1b2c3", data + "/.vey.dat.a1b2c3"),
      {{"--record", home.path() + "/run.log", "--log",
        home.path() + "/../" + std::filesystem::path(home.path()).filename().string() + "/run.log"},
       "--log and --record name one file '" + home.path() +
           "/run.log': give each a file of its own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    PtySession game({.dataHome = home.path(), .columns = 200, .arguments = c.arguments});
    EXPECT_EQ(game.waitForExit(), 2);
    EXPECT_TRUE(game.rowOf("duqitan: " + c.told)) << game.screenText();
    EXPECT_FALSE(game.rowOf("您的选择："));
    for (const std::string& file : kept) EXPECT_EQ(contentsOf(file), file + "\n") << file;
    // Looking at the name must not create it.
    EXPECT_FALSE(std::filesystem::exists(data + "/.vey.dat.a1b2c3"));
  }
}

// Shown in Traditional characters, the game still names a file as it is
// named: 战斗 is no 戰鬥 on the disk. At start-up and at the end alike.
TEST(Terminal, InTraditionalCharactersAFileIsStillNamedAsItIs) {
  TempDir home;
  const std::string missing = home.path() + "/没有/战斗.log";
  {
    PtySession game({.dataHome = home.path(),
                     .columns = 200,
                     .arguments = {"--script", "traditional", "--log", missing}});
    EXPECT_EQ(game.waitForExit(), 2);
    EXPECT_TRUE(game.rowOf("cannot open the log file '" + missing + "'")) << game.screenText();
  }
  Fifo fifo(home.path() + "/战斗.log");
  ASSERT_TRUE(fifo.made && fifo.open());
  PtySession game({.dataHome = home.path(),
                   .columns = 200,
                   .arguments = {"--script", "traditional", "--log", fifo.path}});
  // A new game with the first hero, a fight fled: blind, the screens being Traditional.
  for (const char* keys : {"1", "x", " ", "4"}) {
    // There is no known text to wait for, so each key goes out once the output has come to rest;
    // sent sooner, it could reach the screen before the one it is meant for.
    game.settle();
    game.type(keys);
  }
  // The first event in the log tells that the fight has begun, whatever script the screen is in.
  // With the reader closed after it, the next event meets a broken pipe, and the message at the
  // end must name the file with 战斗 unchanged.
  ASSERT_TRUE(game.waitUntil([&] { return !fifo.take().empty(); }));
  close(fifo.reader);
  fifo.reader = -1;
  for (const char* keys : {"0", "x", "0"}) {
    game.settle();
    game.type(keys);
  }
  EXPECT_EQ(game.waitForExit(), 3);
  EXPECT_TRUE(game.rowOf("cannot write to the log file '" + fifo.path + "': Broken pipe"))
      << game.screenText();
}

}  // namespace
