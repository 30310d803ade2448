// The game's own work per key, in-process: each benchmark plays a short cycle
// of keys for ever so that the game keeps drawing one screen, and times the
// stretch from the key before to the read that shows that screen. That is
// everything the game does for the key: the command, the world lookups of the
// pass and the building of the screen's bytes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "game/dice.h"
#include "game/game.h"
#include "key_script.h"
#include "platform/terminal_encoding.h"
#include "support/memory_save_store.h"
#include "support/scripted_dice.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps only the screen being drawn, as the real terminal's buffer does: a
// clear starts it again with the two bytes of ESC c.
class ScreenBuffer : public Terminal {
 public:
  void write(std::string_view text) override { screen_ += text; }
  void clear() override {
    screen_.assign(
        "\x1b"
        "c");
  }
  void flush() override {}
  const std::string& screen() const { return screen_; }

 private:
  std::string screen_;
};

// `prefix` once to reach the screen, then `cycle` over and over. The read of
// the cycle's first key is the one that shows the measured screen.
class ScreenLoop : public ScreenBuffer {
 public:
  ScreenLoop(benchmark::State& state, std::string_view prefix, std::string_view cycle)
      : state_(state), prefix_(prefix), cycle_(cycle) {}

  std::optional<int> readKey() override {
    if (position_ < prefix_.size()) return served(prefix_[position_++]);
    if (step_ == 0) {
      Clock::time_point now = Clock::now();
      if (running_) state_.SetIterationTime(std::chrono::duration<double>(now - last_).count());
      running_ = true;
      bytes_ = screen().size();
      if (!state_.KeepRunning()) return std::nullopt;
    }
    char key = cycle_[step_];
    step_ = (step_ + 1) % cycle_.size();
    return served(key);
  }
  std::optional<std::string> readLine() override { return std::nullopt; }

  size_t bytes() const { return bytes_; }

 private:
  int served(char key) {
    last_ = Clock::now();
    return static_cast<unsigned char>(key);
  }

  benchmark::State& state_;
  std::string_view prefix_;
  std::string_view cycle_;
  size_t position_ = 0;
  size_t step_ = 0;
  bool running_ = false;
  Clock::time_point last_;
  size_t bytes_ = 0;
};

struct ScreenCase {
  const char* name;
  std::string_view prefix;
  std::string_view cycle;
};

// A new game is "1", any key past the intro, then the carousel: blank for
// 孙悟空 at 花果山, "d " for 猪八戒 at 高老庄.
constexpr ScreenCase kScreens[] = {
    {.name = "title", .prefix = "", .cycle = "x"},
    {.name = "explore/route_map/花果山", .prefix = "1x ", .cycle = "x"},
    {.name = "explore/grid_map/高老庄", .prefix = "1xd m", .cycle = "x"},
    {.name = "status_panel", .prefix = "1x 1", .cycle = "x"},
    // 'p' opens the bag, 'n' closes it again: the turn is drawn anew.
    {.name = "battle_turn", .prefix = "1x 4", .cycle = "pn"},
    {.name = "shop_page", .prefix = "1x 6", .cycle = "x"},
    // An unknown key pauses, any key then draws the table again.
    {.name = "skill_table", .prefix = "1x 11", .cycle = "xx"},
};

void screenBenchmark(benchmark::State& state, const ScreenCase& screen) {
  ScreenLoop terminal(state, screen.prefix, screen.cycle);
  Console console(terminal);
  ScriptedDice dice;
  MemorySaveStore save;
  Game game(console, dice, save);
  game.run();
  state.counters["bytes"] = static_cast<double>(terminal.bytes());
}

// The bytes of a case's screen, as the game hands them to the terminal.
class ScreenCapture : public ScreenBuffer {
 public:
  explicit ScreenCapture(std::string_view prefix) : prefix_(prefix) {}
  std::optional<int> readKey() override {
    if (position_ < prefix_.size()) return static_cast<unsigned char>(prefix_[position_++]);
    if (captured_.empty()) captured_ = screen();
    return std::nullopt;
  }
  std::optional<std::string> readLine() override { return std::nullopt; }
  const std::string& captured() const { return captured_; }

 private:
  std::string_view prefix_;
  size_t position_ = 0;
  std::string captured_;
};

std::string screenOf(const ScreenCase& screen) {
  ScreenCapture terminal(screen.prefix);
  Console console(terminal);
  ScriptedDice dice;
  MemorySaveStore save;
  Game game(console, dice, save);
  game.run();
  return terminal.captured();
}

struct TerminalKind {
  const char* name;
  Codeset codeset;
  bool ambiguousWide;
};

constexpr TerminalKind kTerminals[] = {
    {.name = "utf8", .codeset = Codeset::kUtf8, .ambiguousWide = false},
    {.name = "utf8_ambiguous_wide", .codeset = Codeset::kUtf8, .ambiguousWide = true},
    {.name = "gbk", .codeset = Codeset::kGbk, .ambiguousWide = false},
};

// What the terminal layer does to a screen before it writes it.
void transcodeBenchmark(benchmark::State& state, const ScreenCase& screen,
                        const TerminalKind& kind) {
  const std::string text = screenOf(screen);
  TerminalEncoding encoding(kind.codeset);
  encoding.setAmbiguousWide(kind.ambiguousWide);
  std::string out;
  for (auto _ : state) {
    out.clear();
    encoding.encodeTo(text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

// The benchmark's whole scripted session in-process with the real dice:
// the average over every kind of key the session presses.
class SessionReplay : public ScreenBuffer {
 public:
  explicit SessionReplay(const std::string& script) : script_(script) {}

  void write(std::string_view text) override {
    written_ += text.size();
    ScreenBuffer::write(text);
  }
  void clear() override {
    written_ += 2;
    ScreenBuffer::clear();
  }
  std::optional<int> readKey() override {
    if (position_ >= script_.size()) return std::nullopt;
    return static_cast<unsigned char>(script_[position_++]);
  }
  std::optional<std::string> readLine() override {
    if (position_ >= script_.size()) return std::nullopt;
    size_t end = script_.find('\n', position_);
    std::string line = script_.substr(position_, end - position_);
    position_ = end + 1;
    return line;
  }
  size_t bytesWritten() const { return written_; }

 private:
  const std::string& script_;
  size_t position_ = 0;
  size_t written_ = 0;
};

void sessionBenchmark(benchmark::State& state) {
  const KeyScript script = buildKeyScript(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    SessionReplay terminal(script.bytes);
    Console console(terminal);
    ClockDice dice;
    MemorySaveStore save;
    Game game(console, dice, save);
    game.run();
    bytes = terminal.bytesWritten();
  }
  state.counters["inputs"] = static_cast<double>(script.inputs);
  state.counters["bytes/input"] = static_cast<double>(bytes) / static_cast<double>(script.inputs);
  state.counters["time/input"] = benchmark::Counter(
      static_cast<double>(script.inputs),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  for (const ScreenCase& screen : kScreens) {
    benchmark::RegisterBenchmark((std::string("screen/") + screen.name).c_str(), screenBenchmark,
                                 screen)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
  for (const ScreenCase& screen : kScreens) {
    for (const TerminalKind& kind : kTerminals) {
      benchmark::RegisterBenchmark(
          (std::string("transcode/") + screen.name + "/" + kind.name).c_str(), transcodeBenchmark,
          screen, kind)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RegisterBenchmark("session/in_process", sessionBenchmark)
      ->Arg(20000)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
