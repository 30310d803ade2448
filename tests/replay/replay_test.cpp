// The bench's long key script, played with the same fixed-seed dice through
// the real terminal (keys piped in, the output to a file) and through the
// scripted terminal the in-process tests use: what reaches the player must be
// the same bytes, in a UTF-8 and in a GBK codeset. A terminal that drew any
// screen differently from the text the game built would show up here.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "console/console.h"
#include "game/game.h"
#include "key_script.h"
#include "platform/posix/posix_terminal.h"
#include "platform/terminal_encoding.h"
#include "support/gbk_repertoire.h"
#include "support/memory_save_store.h"
#include "support/scripted_dice.h"
#include "support/scripted_terminal.h"
#include "support/temporary_file.h"

namespace {

constexpr long kInputs = 20000;
constexpr unsigned kDiceSeed = 7;

struct Played {
  std::string bytes;
  Outcome outcome;
};

Played throughScriptedTerminal(const KeyScript& script) {
  ScriptedTerminal terminal(script.bytes);
  Console console(terminal);
  SeededDice dice(kDiceSeed);
  MemorySaveStore save;
  Game game(console, dice, save);
  Outcome outcome = game.run();
  return {terminal.output(), outcome};
}

Played throughPosixTerminal(const KeyScript& script, Codeset codeset) {
  TemporaryFile input;
  TemporaryFile output;
  if (input.fd() < 0 || output.fd() < 0) return {};
  // Typed words come in the terminal's codeset, as a player's keyboard would send them.
  if (!input.write(TerminalEncoding(codeset).encode(script.bytes))) return {};
  Outcome outcome;
  {
    PosixTerminal terminal(codeset, input.fd(), output.fd());
    Console console(terminal);
    SeededDice dice(kDiceSeed);
    MemorySaveStore save;
    {
      Game game(console, dice, save);
      outcome = game.run();
    }
    terminal.restore();
  }
  return {output.read(), outcome};
}

class Replay : public testing::TestWithParam<Codeset> {};

TEST_P(Replay, TheRealTerminalWritesTheBytesOfTheScriptedOne) {
  KeyScript script = buildKeyScript(kInputs);
  Played scripted = throughScriptedTerminal(script);
  Played real = throughPosixTerminal(script, GetParam());

  // The script must have played to its own end, '0' saving the game.
  ASSERT_EQ(scripted.outcome.status, 0);
  ASSERT_GT(scripted.bytes.size(), 1'000'000u);
  EXPECT_EQ(real.outcome.status, scripted.outcome.status);
  EXPECT_EQ(real.outcome.farewell, scripted.outcome.farewell);

  std::string expected = TerminalEncoding(GetParam()).encode(scripted.bytes);
  EXPECT_EQ(real.bytes.size(), expected.size());
  if (real.bytes != expected) {
    size_t at = 0;
    while (at < real.bytes.size() && at < expected.size() && real.bytes[at] == expected[at]) ++at;
    size_t from = at < 200 ? 0 : at - 200;
    ADD_FAILURE() << "the bytes part at " << at << "; the real terminal wrote\n"
                  << testing::PrintToString(real.bytes.substr(from, 400))
                  << "\nwhere the scripted one wrote\n"
                  << testing::PrintToString(expected.substr(from, 400));
  }
}

INSTANTIATE_TEST_SUITE_P(BothCodesets, Replay, testing::Values(Codeset::kUtf8, Codeset::kGbk),
                         [](const testing::TestParamInfo<Codeset>& info) {
                           return info.param == Codeset::kUtf8 ? "Utf8" : "Gbk";
                         });

// What the long script shows, a GBK terminal can show and a save can hold:
// every character of every line the game writes has a GBK form. It needs no
// GBK converter or locale, only the table in tests/support, so every build
// runs it.
TEST(GbkForms, EveryLineTheScriptShowsHasOne) {
  const Played scripted = throughScriptedTerminal(buildKeyScript(kInputs));
  ASSERT_EQ(scripted.outcome.status, 0);
  std::set<std::string_view> lines;
  std::string_view rest = scripted.bytes;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    lines.insert(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  lines.insert(scripted.outcome.farewell);
  for (std::string_view line : lines) {
    const std::string missing = firstCharacterWithoutGbkForm(line);
    EXPECT_TRUE(missing.empty()) << "the line \"" << line << "\" shows \"" << missing
                                 << "\", which GBK lacks";
  }
}

}  // namespace
