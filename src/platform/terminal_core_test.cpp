#include "platform/terminal_core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "console/size_notice.h"
#include "support/json_reader.h"

namespace {

// A port that plays a script: each step of input is bytes, a silence (the
// whole wait runs out) or events; past the script the input ends. What the
// core writes is kept.
class ScriptedPort : public TerminalPort {
 public:
  struct Silence {};
  // Bytes that come `afterMs` from the moment the core starts waiting for them.
  struct Later {
    int afterMs;
    std::string bytes;
  };
  using Step = std::variant<std::string, Silence, PortEvents, Later>;

  // shape_ belongs to the base class, so it is set in the body and not in an initializer list. The
  // core's constructor already acts on it, so it has to be there before the port is handed over.
  explicit ScriptedPort(Shape shape) { shape_ = shape; }

  Wait waitInput(std::string& bytes, int timeoutMs) override {
    if (script.empty()) return Wait::kEnd;
    if (Later* later = std::get_if<Later>(&script.front())) {
      // A wait shorter than what is left of the delay runs out on its own.
      if (timeoutMs >= 0 && timeoutMs < later->afterMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        later->afterMs -= timeoutMs;
        return Wait::kTimeout;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(later->afterMs));
      std::string bytes = std::move(later->bytes);
      script.front() = std::move(bytes);
    }
    Step step = std::move(script.front());
    script.pop_front();
    if (std::holds_alternative<Silence>(step)) {
      if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
      return Wait::kTimeout;
    }
    if (const PortEvents* events = std::get_if<PortEvents>(&step)) {
      pending.add(*events);
      if (events->resized) size = nextSize;
      return Wait::kEvent;
    }
    bytes += std::get<std::string>(step);
    return Wait::kInput;
  }
  PortEvents takeEvents() override { return std::exchange(pending, {}); }
  void write(std::string_view bytes) override {
    written += bytes;
    writes.emplace_back(bytes);
  }
  void echo(std::string_view bytes) override { echoed += bytes; }
  void writeError(std::string_view bytes) override { errors += bytes; }
  std::optional<WindowSize> windowSize() override { return size; }
  void rawMode(bool on) override { modes.push_back(on); }
  std::optional<int> cursorColumn() override { return column; }

  std::deque<Step> script;
  PortEvents pending;
  std::optional<WindowSize> size;
  std::optional<WindowSize> nextSize;  // the window's size once a resize came
  std::optional<int> column;
  std::string written;
  std::vector<std::string> writes;  // each write on its own
  std::string echoed;
  std::string errors;
  std::vector<bool> modes;
};

constexpr TerminalPort::Shape kScreen = {
    .screen = true, .typed = true, .alternateScreen = true, .widthProbe = false};
constexpr TerminalPort::Shape kPipes = {};

struct Played {
  // Owned by the terminal below: it is valid only as long as that terminal lives.
  ScriptedPort* port;
  std::unique_ptr<TerminalCore> terminal;
};

Played start(TerminalPort::Shape shape, std::deque<ScriptedPort::Step> script,
             std::optional<WindowSize> size = std::nullopt, Recording* recording = nullptr,
             Script playersScript = Script::kSimplified) {
  auto port = std::make_unique<ScriptedPort>(shape);
  port->script = std::move(script);
  port->size = size;
  ScriptedPort* raw = port.get();
  return {raw, std::make_unique<TerminalCore>(std::move(port), recording, playersScript)};
}

constexpr WindowSize kLarge = {.columns = 120, .rows = 40};
constexpr WindowSize kSmall = {.columns = 80, .rows = 24};

}  // namespace

TEST(TerminalCore, AScreenIsEnteredInRawModeAndGivenBackAsItWasFound) {
  Played run = start(kScreen, {});
  // Entering is the switch to the alternate screen, then the cursor to the top left corner.
  EXPECT_EQ(run.port->written, "\x1b[?1049h\x1b[H");
  run.terminal->write("x");
  run.terminal->restore();
  // restore() first sends the "x" still held back, so it lands in the game's screen, then resets
  // the colours and leaves the alternate screen. In the other order the "x" would end up on the
  // player's own screen.
  EXPECT_EQ(run.port->written, "\x1b[?1049h\x1b[Hx\x1b[0m\x1b[?1049l");
  EXPECT_EQ(run.port->modes, (std::vector<bool>{true, false}));
  // Reads are over; the last words still go out.
  EXPECT_EQ(run.terminal->readKey(), std::nullopt);
  run.terminal->write("bye");
  run.terminal->flush();
  EXPECT_EQ(run.port->written.substr(run.port->written.size() - 3), "bye");
}

TEST(TerminalCore, APortThatTellsTheCursorColumnDecidesTheFillerWithoutAsking) {
  struct Case {
    std::optional<int> column;  // after the probe's character; empty: the terminal is asked
    bool wide;
  };
  // The probe draws its character in column 1, so a cursor in column 3 means it took two columns,
  // and in column 2 one. For the last two cases the guess stands, which TerminalEncoding starts as
  // narrow for UTF-8.
  const Case cases[] = {{.column = 3, .wide = true},
                        {.column = 2, .wide = false},
                        {.column = 4, .wide = false},  // tells nothing: the codeset's guess
                        {.column = std::nullopt, .wide = false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column.value_or(0));
    auto port = std::make_unique<ScriptedPort>(TerminalPort::Shape{
        .screen = true, .typed = true, .alternateScreen = false, .widthProbe = true});
    port->column = c.column;
    ScriptedPort* raw = port.get();
    TerminalCore terminal(std::move(port));
    EXPECT_EQ(terminal.ambiguousWide(), c.wide);
    // "\x1b[6n" asks the terminal for its cursor position. The script is empty, so no answer comes
    // and the probe has to end without one.
    std::string asked = c.column ? "" : "\x1b[6n";
    // Whatever the result, the probe goes back to the line's start and erases it, so its character
    // does not stay on the screen.
    EXPECT_EQ(raw->written, "\x1b[1;1H─" + asked + "\x1b[1;1H\x1b[2K");
  }
}

TEST(TerminalCore, AWindowTooSmallAtTheStartIsAskedOnceToGrowAndTheNoticeShowsOnlyIfItDidNot) {
  struct Case {
    const char* what;
    WindowSize size;
    std::deque<ScriptedPort::Step> script;  // while the game waits for the window
    std::optional<WindowSize> grown;        // the window's size after a resize
    std::string asked;                      // the request; empty: none
    bool notice;
  };
  const Case cases[] = {
      {.what = "a window that fits",
       .size = {.columns = 119, .rows = 24},
       .script = {},
       .grown = std::nullopt,
       .asked = "",
       .notice = false},
      {.what = "a terminal that grows it",
       .size = kSmall,
       .script = {PortEvents{.resized = true}},
       .grown = WindowSize{.columns = 119, .rows = 24},
       .asked = "\x1b[8;24;119t",
       .notice = false},
      {.what = "one that grows it one column short",
       .size = kSmall,
       .script = {PortEvents{.resized = true}},
       .grown = WindowSize{.columns = 118, .rows = 24},
       .asked = "\x1b[8;24;119t",
       .notice = true},
      {.what = "one that does not answer",
       .size = kSmall,
       .script = {ScriptedPort::Silence{}},
       .grown = std::nullopt,
       .asked = "\x1b[8;24;119t",
       .notice = true},
      {.what = "a wide window too short keeps its width",
       .size = {.columns = 200, .rows = 20},
       .script = {ScriptedPort::Silence{}},
       .grown = std::nullopt,
       .asked = "\x1b[8;24;200t",
       .notice = true},
      {.what = "a tall window too narrow keeps its height",
       .size = {.columns = 80, .rows = 40},
       .script = {ScriptedPort::Silence{}},
       .grown = std::nullopt,
       .asked = "\x1b[8;40;119t",
       .notice = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto port = std::make_unique<ScriptedPort>(kScreen);
    port->script = c.script;
    port->size = c.size;
    port->nextSize = c.grown;
    ScriptedPort* raw = port.get();
    TerminalCore terminal(std::move(port));
    std::string start = "\x1b[?1049h\x1b[H" + c.asked;
    ASSERT_EQ(raw->written.substr(0, start.size()), start);
    EXPECT_EQ(raw->written.find("\x1b[8;", start.size()), std::string::npos);  // once
    EXPECT_EQ(raw->written.find("请放大窗口") != std::string::npos, c.notice) << raw->written;
    if (!c.notice) {
      EXPECT_EQ(raw->written, start);
    }
  }
}

// The resize that grew it was measured then: it draws nothing again later.
TEST(TerminalCore, OnceTheWindowHasGrownTheGameWaitsForItNoLongerNorDrawsAgain) {
  auto port = std::make_unique<ScriptedPort>(kScreen);
  port->script = {PortEvents{.resized = true}, ScriptedPort::Silence{}, std::string("1")};
  port->size = kSmall;
  port->nextSize = kLarge;
  ScriptedPort* raw = port.get();
  TerminalCore terminal(std::move(port));
  EXPECT_EQ(raw->script.size(), 2u);  // the rest is not yet asked for
  terminal.clear();
  terminal.write("SCREEN");
  terminal.flush();
  raw->written.clear();
  EXPECT_EQ(terminal.readKey(), '1');
  EXPECT_EQ(raw->written, "");
}

TEST(TerminalCore, KeysTypedWhileTheWindowIsAskedToGrowAreKept) {
  auto port = std::make_unique<ScriptedPort>(kScreen);
  port->script = {std::string("1"), PortEvents{.resized = true}, std::string("2")};
  port->size = kSmall;
  port->nextSize = kLarge;
  TerminalCore terminal(std::move(port));
  EXPECT_EQ(terminal.readKey(), '1');
  EXPECT_EQ(terminal.readKey(), '2');
}

TEST(TerminalCore, AResizeRedrawsOnceItSettlesWithTheSizeNoticeWhileTooSmall) {
  Played run = start(kScreen, {}, kLarge);
  run.port->nextSize = kSmall;
  // The silence lets the resize settle before the two keys arrive. Both are dropped, so readKey
  // below runs on to the end of the script and returns empty.
  run.port->script = {PortEvents{.resized = true}, ScriptedPort::Silence{}, std::string("1"),
                      std::string("2")};
  run.terminal->clear();
  run.terminal->write("SCREEN");
  run.terminal->flush();
  // Forgets the first drawing of SCREEN, which went out while the window was large, so the search
  // below sees only what followed the resize.
  run.port->written.clear();
  // Once the resize settled, the notice shows in the window's own size, and
  // the keys typed under it are dropped.
  EXPECT_EQ(run.terminal->readKey(), std::nullopt);
  EXPECT_NE(run.port->written.find(sizeNotice(80, 24)), std::string::npos);
  EXPECT_EQ(run.port->written.find("SCREEN"), std::string::npos);
}

TEST(TerminalCore, ALargerWindowShowsTheScreenAgainAndTakesKeysAgain) {
  Played run = start(kScreen, {}, kSmall);
  EXPECT_NE(run.port->written.find(sizeNotice(80, 24)), std::string::npos);
  run.port->nextSize = kLarge;
  // The "1" comes while the notice still shows and is dropped; the "2" comes after the redraw and
  // is the first key the read returns.
  run.port->script = {std::string("1"), PortEvents{.resized = true}, ScriptedPort::Silence{},
                      std::string("2")};
  run.terminal->clear();
  run.terminal->write("SCREEN");
  run.terminal->flush();
  EXPECT_EQ(run.port->written.find("SCREEN"), std::string::npos);  // held for a window it fits
  EXPECT_EQ(run.terminal->readKey(), '2');
  // The redraw goes to the top left, erases everything and sends the text kept since clear(),
  // though the game wrote it only once.
  EXPECT_NE(run.port->written.find("\x1b[H\x1b[2JSCREEN"), std::string::npos);
}

TEST(TerminalCore, ATypedLineIsEchoedWhereTheKeysAreTypedInTheirCodeset) {
  // Keys from a UTF-8 console, the screens into a GBK file: the echo goes
  // to the console, the screens get none of it.
  Played run =
      start({.screen = false, .typed = true, .output = Codeset::kGbk, .input = Codeset::kUtf8},
            {std::string("剑x\x7f\r")});
  run.terminal->write("名字：");
  EXPECT_EQ(run.terminal->readLine(), "剑");
  // The \x7f takes back the x: one step left, a blank over it, one step left again. Enter is
  // echoed as a line break and is no part of the line returned.
  EXPECT_EQ(run.port->echoed, "剑x\b \b\n");
  TerminalEncoding gbk(Codeset::kGbk);
  EXPECT_EQ(run.port->written, gbk.encode("名字："));
}

TEST(TerminalCore, PipedOutputIsGatheredWhileTheInputIsAlreadyThere) {
  // Both bytes of "12" arrive in one wait, so '2' is already in the core's hands after the first
  // read. Only the third read has to wait, and both texts go out together before it does.
  Played run = start(kPipes, {std::string("12"), std::string("3")});
  EXPECT_EQ(run.terminal->readKey(), '1');
  run.terminal->write("one ");
  EXPECT_EQ(run.terminal->readKey(), '2');  // was there already: nothing written yet
  EXPECT_EQ(run.port->written, "");
  run.terminal->write("two ");
  EXPECT_EQ(run.terminal->readKey(), '3');  // had to be waited for
  EXPECT_EQ(run.port->written, "one two ");
}

TEST(TerminalCore, AnEscapeThatTheWaitSettlesIsTheEscapeKey) {
  // "\x1b[A" in one go would be the up arrow. The silence after the first byte settles it as a key
  // of its own, and the two bytes that follow are then plain keys.
  Played run = start(kScreen, {std::string("\x1b"), ScriptedPort::Silence{}, std::string("[A")});
  EXPECT_EQ(run.terminal->readKey(), 27);
  EXPECT_EQ(run.terminal->readKey(), '[');
  EXPECT_EQ(run.terminal->readKey(), 'A');
}

TEST(TerminalCore, AnEscapeWhoseNextByteComesLateIsTwoKeys) {
  // The wait for the rest of a sequence is short: a '[' 300 ms after ESC is
  // typed by the player, not sent by the terminal.
  Played run = start(
      kScreen,
      {std::string("\x1b"), ScriptedPort::Later{.afterMs = 300, .bytes = "["}, std::string("1")});
  EXPECT_EQ(run.terminal->readKey(), 27);
  EXPECT_EQ(run.terminal->readKey(), '[');
  EXPECT_EQ(run.terminal->readKey(), '1');
  // Within the wait, the same bytes are the start of one sequence.
  Played quick =
      start(kScreen, {std::string("\x1b"), ScriptedPort::Later{.afterMs = 20, .bytes = "[A"}});
  EXPECT_EQ(quick.terminal->readKey(), kKeyLead);
  EXPECT_EQ(quick.terminal->readKey(), 'H');
}

TEST(TerminalCore, CtrlDEndsATypedLineWhileTheSizeNoticeShows) {
  // The keys typed under the notice are dropped, Ctrl-D is not: the input
  // ends there, and what a larger window would have let through is never read.
  Played run = start(kScreen, {}, kSmall);
  run.port->nextSize = kLarge;
  run.port->script = {std::string("ab\x04"), PortEvents{.resized = true}, ScriptedPort::Silence{},
                      std::string("cd\r")};
  EXPECT_EQ(run.terminal->readLine(), std::nullopt);
  EXPECT_EQ(run.port->script.size(), 3u);
  EXPECT_EQ(run.terminal->readKey(), std::nullopt);
}

TEST(TerminalCore, PipedOutputIsWrittenOnceSixtyFourKibibytesHaveGathered) {
  // Input that is already there lets output gather, up to 64 KiB: exactly
  // that much is written in one piece before the next key is read.
  const size_t gathered = 64 * 1024;
  Played run = start(kPipes, {std::string("123")});
  EXPECT_EQ(run.terminal->readKey(), '1');
  run.terminal->write(std::string(gathered - 1, 'x'));
  EXPECT_EQ(run.terminal->readKey(), '2');
  EXPECT_EQ(run.port->written.size(), 0u);
  run.terminal->write("y");
  EXPECT_EQ(run.terminal->readKey(), '3');
  EXPECT_EQ(run.port->written.size(), gathered);
  EXPECT_EQ(run.port->writes.size(), 1u);
}

TEST(TerminalCore, AQuitEventEndsTheReadAndEveryLaterOne) {
  // A whole line still stands in the script after the event, so the empty readLine below comes
  // from the quit and not from the end of the input.
  Played run = start(kScreen, {PortEvents{.quit = 15}, std::string("x\n")});
  EXPECT_EQ(run.terminal->readKey(), std::nullopt);
  EXPECT_EQ(run.terminal->quitCame(), 15);
  EXPECT_EQ(run.terminal->readLine(), std::nullopt);
}

namespace {

// Every line of piped `input`, handed over `piece` bytes at a time as a pipe would.
std::vector<std::string> pipedLines(std::string_view input, size_t piece) {
  std::deque<ScriptedPort::Step> script;
  // `piece` must not be 0, or the loop would not advance. substr shortens the last piece when the
  // input does not divide evenly.
  for (size_t from = 0; from < input.size(); from += piece) {
    script.emplace_back(std::string(input.substr(from, piece)));
  }
  Played run = start(kPipes, std::move(script));
  // An empty line comes back as a string of length 0, not as an empty optional, so the loop below
  // runs past it and stops at the end of the input.
  std::vector<std::string> lines;
  while (std::optional<std::string> line = run.terminal->readLine()) lines.push_back(*line);
  return lines;
}

}  // namespace

TEST(TerminalCore, APipedLineIsCutAtTheLongestLineAndACrBeforeItsEndDropped) {
  // A line holds 4,096 bytes and the rest up to its LF is thrown away. A CR right before the LF
  // does not count, so 4,096 bytes and a CR keep them all. A CR that is itself the 4,096th byte
  // with a y after it stays, since it does not stand before the line's end.
  const std::string longest(4096, 'x');
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> lines;
  } cases[] = {
      {"LF", "abc\ndef\n", {"abc", "def"}},
      {"CR LF", "abc\r\ndef\r\n", {"abc", "def"}},
      {"an empty line in CR LF", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"a CR inside a line stays", "a\rb\n", {"a\rb"}},
      {"two CRs: only the last goes", "ab\r\r\n", {"ab\r"}},
      {"the last line without its end", "abc\ndef", {"abc", "def"}},
      {"the last line with a CR and no LF", "abc\r", {"abc"}},
      {"4,096 bytes", longest + "\nnext\n", {longest, "next"}},
      {"4,097 bytes", longest + "y\nnext\n", {longest, "next"}},
      {"4,096 bytes and a CR", longest + "\r\nnext\n", {longest, "next"}},
      {"4,095 bytes and a CR", longest.substr(1) + "\r\nnext\n", {longest.substr(1), "next"}},
      {"a CR inside, at the 4,096th byte",
       longest.substr(1) + "\ry\nnext\n",
       {longest.substr(1) + "\r", "next"}},
      {"4,097 bytes, the last line of the input", "next\n" + longest + "y", {"next", longest}},
  };
  for (const auto& c : cases) {
    // Pieces of 1 part each CR from its LF. Since 4,096 is 3 × 1,365 + 1, pieces of 3 put the
    // limit inside a piece, and pieces of 4,096 put it on the edge of one.
    for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}, c.input.size()}) {
      SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(piece));
      EXPECT_EQ(pipedLines(c.input, piece), c.lines);
    }
  }
}

TEST(TerminalCore, AHugePipedLineKeepsOnlyWhatALineCanHold) {
  // Eight pieces of 1,048,576 bytes hold no line end; it comes only in the ninth. The "y" before
  // it is dropped with the rest of the surplus, and the next line starts clean at "rest".
  std::deque<ScriptedPort::Step> script(8, std::string(1 << 20, 'x'));
  script.emplace_back(std::string("y\nrest"));
  Played run = start(kPipes, std::move(script));
  EXPECT_EQ(run.terminal->readLine(), std::string(4096, 'x'));
  EXPECT_EQ(run.terminal->readLine(), "rest");
  EXPECT_EQ(run.terminal->readLine(), std::nullopt);
}

TEST(TerminalCore, AnErrorGoesOutInTheTerminalsCodeset) {
  Played run = start({.output = Codeset::kGbk, .input = Codeset::kGbk}, {});
  run.terminal->writeError("存档失败\n");
  EXPECT_EQ(run.port->errors, TerminalEncoding(Codeset::kGbk).encode("存档失败\n"));
}

namespace {

// A recording in a file of its own in GoogleTest's temporary folder, and
// the text of its events as a player reads them.
struct CastPath {
  // Named after the running test, so tests do not share a file. It can only be made inside a test,
  // as GoogleTest has no current test elsewhere.
  std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("duqitan_core_") +
       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cast");
  // Once the recording is closed: Windows removes no open file.
  ~CastPath() {
    // With an error code remove() reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

// The base class gives the order: path exists before the recording opens it, and the recording, a
// member, is destroyed before ~CastPath removes the file.
struct RecordedFile : CastPath {
  Recording recording{path.string(), 119, 24};

  // Reads the file while the recording is still open, so it finds only what has been written
  // through by then. Call it after the flush, read or restore whose output is to be checked.
  std::vector<std::string> events() const {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> texts;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      std::optional<Json> event = readJson(line);
      EXPECT_TRUE(event && event->array() && event->array()->size() == 3) << line;
      // EXPECT_TRUE marks the failure but does not leave the loop, so the conditions are tested
      // again before anything is dereferenced.
      if (event && event->array() && event->array()->size() == 3 && (*event->array())[2].string()) {
        texts.push_back(*(*event->array())[2].string());
      }
    }
    return texts;
  }
  // Joined so that a search can match text that went out in several writes.
  std::string all() const {
    std::string joined;
    for (const std::string& event : events()) joined += event;
    return joined;
  }
};

// The bytes as a terminal that turns each line end into CR LF receives them.
std::string withCrLf(std::string_view text) {
  // "x\n" becomes "x\r\n". The text must have bare LFs, since a CR already there would be doubled.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

TEST(TerminalCore, ARecordingHasEachWriteAsItWentOut) {
  RecordedFile file;  // outlives the terminal, which writes its last on the way out
  Played run = start(kScreen, {std::string("1"), std::string("2")}, kLarge, &file.recording);
  run.terminal->clear();
  run.terminal->write("第一行\n\x1b[1;33m二\x1b[0m");
  EXPECT_EQ(run.terminal->readKey(), '1');
  run.terminal->write("x\n");
  EXPECT_EQ(run.terminal->readKey(), '2');
  run.terminal->restore();
  run.terminal->write("再见\n");
  run.terminal->flush();
  std::vector<std::string> events = file.events();
  // Stops the test when the counts differ, because the loop below uses one index for both lists.
  ASSERT_EQ(run.port->writes.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(events[i], withCrLf(run.port->writes[i])) << i;
  EXPECT_EQ(events.front(), "\x1b[?1049h\x1b[H");
  EXPECT_EQ(events.back(), "再见\r\n");
}

TEST(TerminalCore, TheWidthProbeIsNoPartOfTheRecording) {
  RecordedFile file;
  auto port = std::make_unique<ScriptedPort>(
      TerminalPort::Shape{.screen = true, .typed = true, .widthProbe = true});
  ScriptedPort* raw = port.get();
  TerminalCore terminal(std::move(port), &file.recording);
  EXPECT_EQ(raw->written, "\x1b[1;1H─\x1b[6n\x1b[1;1H\x1b[2K");
  terminal.write("x");
  terminal.flush();
  // The probe's bytes reached the port, as checked above, yet the first event is the game's own
  // text.
  EXPECT_EQ(file.events(), std::vector<std::string>{"x"});
}

TEST(TerminalCore, WithoutARecordingTheSameBytesGoOutInTheSameWrites) {
  auto play = [](Recording* recording) {
    Played run = start(kScreen, {std::string("剑\r"), std::string("1")}, kLarge, recording);
    run.terminal->clear();
    run.terminal->write("名字：");
    EXPECT_EQ(run.terminal->readLine(), "剑");
    EXPECT_EQ(run.terminal->readKey(), '1');
    run.terminal->restore();
    // Copied before `run` is destroyed, port and all, so whatever the destructor writes is not
    // compared.
    return run.port->writes;
  };
  RecordedFile file;
  EXPECT_EQ(play(&file.recording), play(nullptr));
}

TEST(TerminalCore, TypedTextIsMaskedInTheRecordingAlsoWhenTheScreenIsDrawnAgain) {
  RecordedFile file;
  Played run = start(kScreen,
                     {std::string("屠龙刀x\x7f\r"), std::string("宝"), PortEvents{.resized = true},
                      ScriptedPort::Silence{}, std::string("1")},
                     kLarge, &file.recording);
  // The same size again: the event alone brings the redraw, and the window stays large enough to
  // show the screen and not the notice.
  run.port->nextSize = kLarge;
  run.terminal->clear();
  // Five wide characters fill columns 1 to 10 and the three typed ones 11 to 16, so the x stands
  // in column 17. Taking it back goes to column 17, blanks it and returns there.
  run.terminal->write("装备名称：");
  EXPECT_EQ(run.terminal->readLine(), "屠龙刀");
  run.terminal->write("数量：");
  // A second line begun, then the window resized: the screen is drawn again
  // with the line before and the one being typed.
  EXPECT_EQ(run.terminal->readLine(), std::nullopt);
  // The player saw what was typed, each time.
  EXPECT_NE(run.port->written.find("屠龙刀x\x1b[17G \x1b[17G\n"), std::string::npos);
  EXPECT_NE(run.port->written.find("\x1b[H\x1b[2J装备名称：屠龙刀\n数量：宝"), std::string::npos);
  // The recording has it column for column as asterisks, and nothing of it.
  run.terminal->restore();
  std::string all = file.all();
  EXPECT_EQ(all.find("屠"), std::string::npos);
  EXPECT_EQ(all.find("宝"), std::string::npos);
  // A masked character keeps its width: a full-width asterisk for two columns, a plain one for
  // one. The column numbers in the escapes therefore fit the recording too.
  EXPECT_NE(all.find("装备名称：＊＊＊*\x1b[17G \x1b[17G\r\n"), std::string::npos) << all;
  // The last plain asterisk is the "1" typed after the redraw. The line before shows three, as the
  // x was taken back.
  EXPECT_NE(all.find("\x1b[H\x1b[2J装备名称：＊＊＊\r\n数量：＊*"), std::string::npos) << all;
  EXPECT_EQ(run.port->writes.size(), file.events().size());
}

TEST(TerminalCore, APipedLinesEchoIsNoPartOfTheRecording) {
  RecordedFile file;
  Played run =
      start({.screen = false, .typed = true}, {std::string("剑\r")}, std::nullopt, &file.recording);
  run.terminal->write("名字：");
  EXPECT_EQ(run.terminal->readLine(), "剑");
  EXPECT_EQ(run.port->echoed, "剑\n");
  run.terminal->flush();
  // The echo went through the port's echo(), since the output is no screen, and the recording has
  // only what was written as output.
  EXPECT_EQ(file.all(), "名字：");
}

// What the game writes between two reads is converted as one text, as OpenCC
// converts a stream: a word written in two pieces (防御: 防禦, where 御 alone
// stays 御) is still the word.
TEST(TerminalCore, ATraditionalScreenIsConvertedWholeAtTheRead) {
  for (auto [shape, name] : {std::pair{kScreen, "screen"}, std::pair{kPipes, "pipe"}}) {
    Played run = start(shape, {std::string("x")}, kLarge, nullptr, Script::kTaiwan);
    run.terminal->clear();
    run.terminal->write("增加防");
    run.terminal->write("御：10\n");
    EXPECT_EQ(run.terminal->readKey(), 'x');
    EXPECT_NE(run.port->written.find("增加防禦：10\n"), std::string::npos) << name;
    EXPECT_EQ(run.port->written.find("御"), std::string::npos) << name;
  }
}

// A typed line comes back Simplified whichever script it was typed in; its
// echo is what was typed; the screen drawn again is in the player's script.
TEST(TerminalCore, ATypedTraditionalNameComesBackSimplifiedAndARedrawKeepsTheScript) {
  Played run =
      start(kScreen, {std::string("草木劍\r"), PortEvents{.resumed = true}, std::string("x")},
            kLarge, nullptr, Script::kHongKong);
  run.terminal->clear();
  run.terminal->write("请输入你想穿戴的装备名字：\n");
  EXPECT_EQ(run.terminal->readLine(), "草木剑");
  EXPECT_EQ(run.terminal->readKey(), 'x');
  const std::string shown = "請輸入你想穿戴的裝備名字：\n草木劍\n";
  size_t first = run.port->written.find(shown);
  ASSERT_NE(first, std::string::npos) << run.port->written;
  EXPECT_NE(run.port->written.find("\x1b[H\x1b[2J" + shown, first + 1), std::string::npos)
      << run.port->written;  // drawn again after the continue
  EXPECT_EQ(run.port->written.find("请"), std::string::npos) << run.port->written;
  EXPECT_EQ(run.port->written.find("剑"), std::string::npos) << run.port->written;
}

// The page's 简/繁: another script draws the screen again at once, from the
// game's own text; the script already shown draws nothing.
TEST(TerminalCore, AnotherScriptDrawsTheScreenAgainInItAndTheSameOneDrawsNothing) {
  Played run = start(kScreen,
                     {PortEvents{.script = Script::kTaiwan}, std::string("1"),
                      PortEvents{.script = Script::kSimplified}, std::string("2")},
                     kLarge, nullptr, Script::kTaiwan);
  run.terminal->clear();
  run.terminal->write("后面\n");
  EXPECT_EQ(run.terminal->readKey(), '1');
  EXPECT_TRUE(run.port->written.ends_with("\x1b[H\x1b[2J後面\n")) << run.port->written;
  EXPECT_EQ(run.port->written.find("\x1b[2J"), run.port->written.rfind("\x1b[2J"));  // once
  run.port->written.clear();
  EXPECT_EQ(run.terminal->readKey(), '2');
  EXPECT_EQ(run.port->written, "\x1b[H\x1b[2J后面\n");
}

TEST(TerminalCore, TheSizeNoticeAndTheErrorsComeInThePlayersScript) {
  Played run = start(kScreen, {std::string("x")}, kSmall, nullptr, Script::kTaiwan);
  EXPECT_NE(run.port->written.find("請放大窗口"), std::string::npos) << run.port->written;
  run.terminal->writeError("存档无法打开：");
  EXPECT_EQ(run.port->errors, "存檔無法打開：");
}
