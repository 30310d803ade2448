// The game in Traditional characters, held to OpenCC itself: every screen of
// the bench's long key script, made Traditional by the game's own converter,
// is what OpenCC's s2tw and s2hk make of the Simplified screen (the reviewed
// exceptions aside), keeps the columns of every line, and has a GBK form;
// and what the converter makes Simplified again of those screens, as typed
// text is, is what OpenCC's tw2s and hk2s make of them. The real terminal
// of a Traditional game, the same keys typed in Traditional characters, writes
// the bytes of OpenCC's conversion of the Simplified game, in UTF-8 and GBK.

#include "text/script.h"

#include <gtest/gtest.h>
#include <opencc/opencc.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
#include "text/script_exceptions.h"
#include "text/width.h"

namespace {

// Both the scripted run and the real terminal's run build their keys from this count. With
// different counts the two games would play different scripts and their bytes could not match.
constexpr long kInputs = 20000;
// Each run seeds its own dice with this, so the same keys meet the same draws. A difference in the
// output then comes from the terminal or the conversion, not from chance.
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

// The static plays the game once, on the first call, and every later test shares that result. The
// reference stays good for the rest of the tests, so views cut from its bytes do too.
const Played& simplifiedRun() {
  static const Played played = throughScriptedTerminal(buildKeyScript(kInputs));
  return played;
}

// OpenCC's own conversion, through its library.
class OpenCC {
 public:
  explicit OpenCC(const char* config) : handle_(opencc_open(config)) {}
  ~OpenCC() {
    if (ok()) opencc_close(handle_);
  }
  // opencc_open reports failure as the pointer value -1, not as null, so a null check would let a
  // failed handle through. Tests assert this before they convert.
  bool ok() const { return handle_ != reinterpret_cast<opencc_t>(-1); }
  std::string convert(std::string_view text) const {
    // The result is a buffer OpenCC allocated, so it must go back through OpenCC's own free
    // function, which the unique_ptr does on every path. The length is passed along because a
    // string_view need not end in a NUL.
    std::unique_ptr<char, void (*)(char*)> out(
        opencc_convert_utf8(handle_, text.data(), text.size()), opencc_convert_utf8_free);
    // A failed conversion gives null and comes back as an empty string, which then shows up as a
    // mismatch in the comparing test.
    return out ? std::string(out.get()) : std::string();
  }

 private:
  opencc_t handle_;
};

// OpenCC's conversion with the game's exceptions in place of its own words.
std::string withExceptions(std::string text) {
  // Exceptions are applied one after another over the whole text, so a later one also sees what an
  // earlier one put in.
  for (const ScriptException& e : kScriptExceptions) {
    for (size_t at = 0; (at = text.find(e.opencc, at)) != std::string::npos;) {
      text.replace(at, e.opencc.size(), e.traditional);
      // The search goes on behind the replacement. Otherwise an exception whose new words contain
      // the old ones would be found again without end.
      at += e.traditional.size();
    }
  }
  return text;
}

// Cuts `text` at each `at`, which must not be empty. Empty pieces are kept: "a\nb\n" cut at "\n"
// gives "a", "b" and "", and an empty text gives one empty piece. The pieces are views, so the
// text must outlive them.
std::vector<std::string_view> split(std::string_view text, std::string_view at) {
  std::vector<std::string_view> pieces;
  for (;;) {
    size_t end = text.find(at);
    pieces.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + at.size());
  }
}

// The first screen (split at ESC c) where two runs part, for the message.
std::string firstDifference(std::string_view ours, std::string_view theirs) {
  // The literal is in two parts because "c" is a hex digit: written together, "\x1bc" would be
  // read as one overlong escape. Piece 0 is whatever comes before the first ESC c.
  std::vector<std::string_view> a = split(ours,
                                          "\x1b"
                                          "c");
  std::vector<std::string_view> b = split(theirs,
                                          "\x1b"
                                          "c");
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      return "screen " + std::to_string(i) + ": the game shows\n" + std::string(a[i]) +
             "\nwhere OpenCC makes\n" + std::string(b[i]);
    }
  }
  // Reached when all the screens both runs have are equal, so for differing runs one simply goes
  // on longer.
  return "the runs have " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
         " screens";
}

struct Place {
  Script script;
  const char* toTraditional;
  const char* toSimplified;
  const char* name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Place.
// Without it a failure would print the object's bytes.
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class EveryScreen : public testing::TestWithParam<Place> {};

TEST_P(EveryScreen, IsWhatOpenCCMakesOfTheSimplifiedOne) {
  const Played& simplified = simplifiedRun();
  ASSERT_EQ(simplified.outcome.status, 0);
  OpenCC opencc(GetParam().toTraditional);
  ASSERT_TRUE(opencc.ok()) << GetParam().toTraditional;
  std::string ours = inScript(simplified.bytes, GetParam().script);
  std::string theirs = withExceptions(opencc.convert(simplified.bytes));
  // Compared with == inside EXPECT_TRUE so that a failure prints only the first differing screen,
  // not both whole runs.
  EXPECT_TRUE(ours == theirs) << firstDifference(ours, theirs);
  EXPECT_EQ(inScript(simplified.outcome.farewell, GetParam().script),
            withExceptions(opencc.convert(simplified.outcome.farewell)));
}

TEST_P(EveryScreen, KeepsTheColumnsOfEveryLineAndHasAGbkForm) {
  const Played& simplified = simplifiedRun();
  std::string converted = inScript(simplified.bytes, GetParam().script);
  std::vector<std::string_view> before = split(simplified.bytes, "\n");
  std::vector<std::string_view> after = split(converted, "\n");
  // Must stop the test: the loop below indexes `after` by the size of `before`.
  ASSERT_EQ(before.size(), after.size());
  int reported = 0;
  // Stops a widespread fault from flooding the log. A line can fail both checks, so with 9
  // reported the last one may bring the total to 11.
  for (size_t i = 0; i < before.size() && reported < 10; ++i) {
    if (gbkWidth(after[i]) != gbkWidth(before[i])) {
      ADD_FAILURE() << "\"" << after[i] << "\" takes other columns than \"" << before[i] << "\"";
      ++reported;
    }
    if (std::string missing = firstCharacterWithoutGbkForm(after[i]); !missing.empty()) {
      ADD_FAILURE() << "\"" << after[i] << "\" shows \"" << missing << "\", which GBK lacks";
      ++reported;
    }
  }
}

TEST_P(EveryScreen, TypedBackIsWhatOpenCCMakesSimplifiedOfIt) {
  OpenCC opencc(GetParam().toSimplified);
  ASSERT_TRUE(opencc.ok()) << GetParam().toSimplified;
  std::string converted = inScript(simplifiedRun().bytes, GetParam().script);
  std::string ours = fromScript(converted, GetParam().script);
  // No exceptions here: both sides start from the game's own Traditional text, its exception words
  // included, and must agree on them as they stand.
  std::string theirs = opencc.convert(converted);
  EXPECT_TRUE(ours == theirs) << firstDifference(ours, theirs);
}

INSTANTIATE_TEST_SUITE_P(BothPlaces, EveryScreen,
                         testing::Values(Place{Script::kTaiwan, "s2tw.json", "tw2s.json", "Taiwan"},
                                         Place{Script::kHongKong, "s2hk.json", "hk2s.json",
                                               "HongKong"}),
                         [](const testing::TestParamInfo<Place>& info) { return info.param.name; });

// `keys` as the player types them, in the terminal's codeset.
Played throughPosixTerminal(const std::string& keys, Codeset codeset, Script script) {
  TemporaryFile input;
  TemporaryFile output;
  // Without its files the run yields no bytes, which fails the caller's comparison.
  if (input.fd() < 0 || output.fd() < 0) return {};
  if (!input.write(TerminalEncoding(codeset).encode(keys))) return {};
  Outcome outcome;
  {
    // The scopes end the game before the terminal is restored, and the terminal before the output
    // is read, so the file then holds all that either wrote.
    PosixTerminal terminal(codeset, input.fd(), output.fd(), script);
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

class TraditionalTerminal : public testing::TestWithParam<std::tuple<Place, Codeset>> {};

TEST_P(TraditionalTerminal, WritesWhatOpenCCMakesOfTheSimplifiedGame) {
  auto [place, codeset] = GetParam();
  OpenCC opencc(place.toTraditional);
  ASSERT_TRUE(opencc.ok());
  const Played& simplified = simplifiedRun();
  // The player types the script's names in Traditional characters.
  Played traditional =
      throughPosixTerminal(opencc.convert(buildKeyScript(kInputs).bytes), codeset, place.script);
  EXPECT_EQ(traditional.outcome.status, 0);
  // The farewell is returned by the game without passing through the terminal, so it is still
  // Simplified here.
  EXPECT_EQ(traditional.outcome.farewell, simplified.outcome.farewell);
  TerminalEncoding encoding(codeset);
  // Encoding comes last, since OpenCC and the exceptions work on UTF-8.
  std::string expected = encoding.encode(withExceptions(opencc.convert(simplified.bytes)));
  EXPECT_EQ(traditional.bytes.size(), expected.size());
  if (traditional.bytes != expected) {
    // Both sides are decoded again so that the message is readable whichever codeset was under
    // test.
    ADD_FAILURE() << firstDifference(encoding.decode(traditional.bytes), encoding.decode(expected));
  }
}

INSTANTIATE_TEST_SUITE_P(BothPlacesBothCodesets, TraditionalTerminal,
                         testing::Combine(testing::Values(Place{Script::kTaiwan, "s2tw.json",
                                                                "tw2s.json", "Taiwan"},
                                                          Place{Script::kHongKong, "s2hk.json",
                                                                "hk2s.json", "HongKong"}),
                                          testing::Values(Codeset::kUtf8, Codeset::kGbk)),
                         [](const testing::TestParamInfo<std::tuple<Place, Codeset>>& info) {
                           // Both names are plain char pointers, which cannot be added; making the
                           // first a std::string allows the join, as in "TaiwanGbk".
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Codeset::kUtf8 ? "Utf8" : "Gbk");
                         });

}  // namespace
