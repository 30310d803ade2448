/*
 * Runs the command line's answer on lists of arguments and checks everything it leaves behind: the
 * status, both streams and the options. A helper gives each run its own temporary files and fresh
 * options, so no case sees another's. The tables of cases pair arguments with the stored value or
 * the exact message. The help is searched for words and compared with the constants, world and key
 * tables it describes, and the wrapping of key lines is tested directly at its edge widths.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/screen_keys.h"
#include "console/screen_size.h"
#include "content/bosses.h"
#include "content/world.h"

namespace {

// What one run leaves behind. An empty status means the program goes on, to play or to restore; a
// number means it ends there.
struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
  Options options;
};

// The file was just written, and a stream open for both needs repositioning before it is read,
// which rewind does. The character is kept as an int so that a 0xFF byte is not taken for EOF.
std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// The result is built, and so both files read, before the pointers close them; a tmpfile is gone
// once closed.
Answer answer(std::vector<const char*> arguments) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::tmpfile(), &std::fclose);
  std::unique_ptr<std::FILE, decltype(&std::fclose)> err(std::tmpfile(), &std::fclose);
  Options options;
  std::optional<int> status = answerCommandLine(arguments, out.get(), err.get(), options);
  return {status, contents(out.get()), contents(err.get()), options};
}

// No status and two empty streams: the game starts without a line printed ahead of it.
TEST(CommandLine, NoArgumentsPlaysTheGameWithoutAWord) {
  Answer a = answer({});
  EXPECT_EQ(a.status, std::nullopt);
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err, "");
}

// Checks the opening lines exactly and the rest by words, so the prose between can be reworded
// without touching the test.
TEST(CommandLine, HelpTellsTheKeysTheSaveAndTheEnvironmentOnStandardOutput) {
  Answer a = answer({"--help"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.err, "");
  EXPECT_TRUE(a.out.starts_with(
      "Usage: duqitan [--log FILE] [--record FILE] [--script simplified|traditional]\n"
      "       duqitan --restore-backup\n"
      "       duqitan --help | --version\n"));
#ifdef _WIN32
  const char* const words[] = {"1 new game",       "0 save and quit", "%APPDATA%\\duqitan\\vey.dat",
                               "vey.dat.bak",      "NO_COLOR",        "936",
                               "--restore-backup", "--version",       "--script",
                               "Traditional"};
#else
  // The save's path and the environment section differ by platform in the help text, so the words
  // looked for do too.
  const char* const words[] = {"1 new game",  "0 save and quit",
                               "vey.dat",     "XDG_DATA_HOME",
                               "HOME",        "LC_ALL",
                               "LC_CTYPE",    "LANG",
                               "NO_COLOR",    "TERM",
                               "vey.dat.bak", "--restore-backup",
                               "--version",   "--script",
                               "LC_MESSAGES", "zh_TW",
                               "zh_HK",       "zh_Hant"};
#endif
  // Each word is added to the failure message, as the loop would not show otherwise which one is
  // missing.
  for (const char* word : words) {
    EXPECT_NE(a.out.find(word), std::string::npos) << word;
  }
}

// The help spells the window's size out in its text, while the game measures with constants. A
// change to the constants fails here until the text follows.
TEST(CommandLine, HelpNamesTheWindowTheGameMeasuresForItsScreens) {
  std::string size =
      std::to_string(kScreenColumns) + " columns by " + std::to_string(kScreenRows) + " rows";
  EXPECT_NE(answer({"--help"}).out.find(size), std::string::npos) << size;
}

// Counts from a world built the same way as in the help, so new places need no edit here, and a
// marker left unfilled would fail.
TEST(CommandLine, HelpCountsThePlacesTheWorldIsBuiltWith) {
  const std::string world =
      "a world of " + std::to_string(buildWorld(buildBosses()).places.size()) + " places";
  EXPECT_NE(answer({"--help"}).out.find(world), std::string::npos) << world;
}

TEST(CommandLine, VersionIsOneLine) {
  Answer a = answer({"--version"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, "duqitan " DUQITAN_VERSION "\n");
  EXPECT_EQ(a.err, "");
}

// `named` is the argument the message must quote, which is not always the first: after --help or
// --restore-backup it is the one that follows.
TEST(CommandLine, AnythingElseIsAUsageErrorOnStandardError) {
  struct Case {
    std::vector<const char*> arguments;
    std::string named;
  };
  // An empty argument is still an argument and is quoted as ''. `--logs=backup.txt` is quoted
  // whole, though just the part before '=' is compared with the known options.
  const Case cases[] = {
      {{"--hlep"}, "--hlep"},
      {{"-h"}, "-h"},
      {{"save.dat"}, "save.dat"},
      {{""}, ""},
      {{"--help", "extra"}, "extra"},
      {{"--version", "--help"}, "--help"},
      {{"new", "--help"}, "new"},
      {{"--restore-backup", "now"}, "now"},
      {{"--restore-backup", "--logs=backup.txt"}, "--logs=backup.txt"},
      {{"--restore"}, "--restore"},
  };
  for (const Case& c : cases) {
    Answer a = answer(c.arguments);
    EXPECT_EQ(a.status, 2) << c.named;
    EXPECT_EQ(a.out, "") << c.named;
    EXPECT_EQ(a.err, "duqitan: unknown argument '" + c.named + "'\nTry 'duqitan --help'.\n");
  }
}

// The status is empty as it is for playing, so the flag alone tells the two apart; the last two
// checks make sure that playing leaves it false.
TEST(CommandLine, RestoreBackupAloneAsksForTheBackupAndNothingElse) {
  Answer a = answer({"--restore-backup"});
  EXPECT_EQ(a.status, std::nullopt);
  EXPECT_TRUE(a.options.restoreBackup);
  EXPECT_EQ(a.out + a.err, "");
  EXPECT_FALSE(answer({}).options.restoreBackup);
  EXPECT_FALSE(answer({"--log", "a"}).options.restoreBackup);
}

// The keys section is drawn from the screens' key tables: each screen by
// its name, each key as the table words it, within the text's width.
TEST(CommandLine, HelpTellsEveryScreensKeysAsTheirTablesWordThem) {
  const std::string out = answer({"--help"}).out;
  const size_t keys = out.find("Keys (");
  // Stops the test here, since cutting out the section from npos would throw.
  ASSERT_NE(keys, std::string::npos);
  // The section runs to the first blank line, so the key lines must not contain one.
  const std::string section = out.substr(keys, out.find("\n\n", keys) - keys);
  // A key's words may go on to the next line; the lines are read as one.
  std::string joined;
  // The section's last line has no line break left, so its end is the section's size; stepping one
  // past that ends the loop.
  for (size_t at = 0; at < section.size();) {
    size_t end = std::min(section.find('\n', at), section.size());
    std::string line = section.substr(at, end - at);
    EXPECT_LE(line.size(), kUsageColumns) << line;
    // Drops the indent and puts one blank between lines, so a screen's name has a blank on both
    // sides even at the start of a line. The min covers a line without any other character, where
    // the search gives npos.
    joined += line.substr(std::min(line.find_first_not_of(' '), line.size())) + " ";
    at = end + 1;
  }
  for (const ScreenKeys& screen : everyScreensKeys()) {
    EXPECT_NE(joined.find(" " + std::string(screen.name) + " "), std::string::npos) << screen.name;
    for (const KeyWords& key : screen.rows) {
      EXPECT_NE(joined.find(key.usage), std::string::npos) << screen.name << ": " << key.usage;
    }
  }
}

// --help's key lines at their edges: a name as long as the column still has
// a blank after it, and a line that reaches the widest column exactly keeps
// its key where one column more takes it to the next line.
TEST(CommandLine, HelpsKeyLinesWrapOnlyPastTheWidestColumn) {
  const std::string name(kUsageIndent - 2, 'n');  // "  " and the name fill the column
  // Leaves room for "b" (1), ", " (2) and the comma of a wrap (1): with 84 columns and an indent
  // of 17 that is 63 letters, so 17 + 63 + 3 = 83, and the comma makes 84.
  const std::string first(kUsageColumns - kUsageIndent - 1 - 2 - 1, 'a');
  // One screen with two keys. Their usage words must differ, or the second would be passed over as
  // a repeat.
  auto screen = [](std::string_view n, std::string_view one, std::string_view two) {
    return std::vector<ScreenKeys>{{.name = n,
                                    .rows = {{.keys = "1", .help = "", .usage = one},
                                             {.keys = "2", .help = "", .usage = two}}}};
  };
  // Two blanks and 15 letters fill the 17 columns, so the words start one column further right
  // than usual.
  EXPECT_EQ(keysUsage(screen(name, "x", "y")), "  " + name + " x, y\n");
  EXPECT_EQ(keysUsage(screen("s", "x", "y")),
            "  s" + std::string(kUsageIndent - 3, ' ') + "x, y\n");
  // The line with ", b" and the "," a wrap would add comes to the widest column exactly.
  const std::string fits = "  s" + std::string(kUsageIndent - 3, ' ') + first + ", b";
  // Guards the sum above: if the constants or the layout change, this fails before the two edge
  // cases can mislead.
  ASSERT_EQ(fits.size() + 1, kUsageColumns);
  EXPECT_EQ(keysUsage(screen("s", first, "b")), fits + "\n");
  // One letter more would need 85 columns with the comma, so the key moves down under the first
  // one.
  EXPECT_EQ(keysUsage(screen("s", first, "bc")), "  s" + std::string(kUsageIndent - 3, ' ') +
                                                     first + ",\n" +
                                                     std::string(kUsageIndent, ' ') + "bc\n");
}

// Samples from both sources of the help: words that come from the screens' key tables and a flag
// from the fixed text.
TEST(CommandLine, HelpNamesTheLogTheProgressTheHelpKeyAndTheLogFlag) {
  Answer a = answer({"--help"});
  for (const char* words : {"L the fight log", "J the guardians beaten", "? the keys", "--log FILE",
                            "any other key) flee"}) {
    EXPECT_NE(a.out.find(words), std::string::npos) << words;
  }
}

// Both ways of giving the name must store the same thing and let the game start. The name is kept
// byte for byte, Chinese characters included.
TEST(CommandLine, LogTakesTheNameOfAFileAndPlays) {
  struct Case {
    std::vector<const char*> arguments;
    std::string file;
  };
  // The last two cases store an empty name, which is not the same as no name: the comparison with
  // `file` fails on an option that holds nothing.
  const Case cases[] = {
      {{"--log", "fight.log"}, "fight.log"},
      {{"--log=/tmp/战斗记录"}, "/tmp/战斗记录"},
      {{"--log", "--help"}, "--help"},  // whatever follows is the name
      {{"--log", ""}, ""},              // opening it will say what is wrong with it
      {{"--log="}, ""},
  };
  for (const Case& c : cases) {
    Answer a = answer(c.arguments);
    EXPECT_EQ(a.status, std::nullopt) << c.file;
    EXPECT_EQ(a.options.logFile, c.file);
    EXPECT_EQ(a.out + a.err, "") << c.file;
  }
  // Without the flag nothing is stored, so a log is not asked for by default.
  EXPECT_EQ(answer({}).options.logFile, std::nullopt);
}

// Expects both fields in each case, so a name that landed in the wrong one would show.
TEST(CommandLine, RecordTakesTheNameOfAFileBesideTheLogOrAlone) {
  struct Case {
    std::vector<const char*> arguments;
    std::optional<std::string> log;
    std::optional<std::string> record;
  };
  // The last two cases give the files in opposite orders and expect the same fields. `--record
  // --log` stores "--log" as the recording's name and leaves the log unset.
  const Case cases[] = {
      {{"--record", "run.cast"}, std::nullopt, "run.cast"},
      {{"--record=/tmp/录像.cast"}, std::nullopt, "/tmp/录像.cast"},
      {{"--record", "--log"}, std::nullopt, "--log"},  // whatever follows is the name
      {{"--log", "a", "--record", "b"}, "a", "b"},
      {{"--record=b", "--log=a"}, "a", "b"},
  };
  for (const Case& c : cases) {
    Answer a = answer(c.arguments);
    EXPECT_EQ(a.status, std::nullopt) << c.record.value_or("");
    EXPECT_EQ(a.options.logFile, c.log);
    EXPECT_EQ(a.options.recordFile, c.record);
    EXPECT_EQ(a.out + a.err, "");
  }
  EXPECT_EQ(answer({}).options.recordFile, std::nullopt);
}

// Three outcomes matter: true, false and nothing. Nothing leaves the script to what the system
// asks for, so it must not be confused with false.
TEST(CommandLine, ScriptTakesSimplifiedOrTraditionalBesideTheFiles) {
  struct Case {
    std::vector<const char*> arguments;
    std::optional<bool> traditional;
  };
  const Case cases[] = {
      {{"--script", "traditional"}, true},
      {{"--script=simplified"}, false},
      {{"--log", "a", "--script", "traditional", "--record=b"}, true},
      {{"--log", "a"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    Answer a = answer(c.arguments);
    EXPECT_EQ(a.status, std::nullopt);
    EXPECT_EQ(a.options.traditional, c.traditional);
    EXPECT_EQ(a.out + a.err, "");
  }
}

// `said` is the message between the program's name and the hint, compared whole, so rewording a
// message means changing its case here.
TEST(CommandLine, ALogWithoutANameTwiceOrBesideSomethingElseIsAUsageError) {
  struct Case {
    std::vector<const char*> arguments;
    std::string said;
  };
  // Covers the order of the checks. A missing value differs from an empty one: `--script` needs a
  // value, while `--script=` is told that '' is not one. `--record a --log` fails at its second
  // option, after the first was accepted. `--logfile` is unknown, as a name must match whole and
  // not by its beginning.
  const Case cases[] = {
      {{"--log"}, "'--log' needs a file name"},
      {{"--log", "a", "--log", "b"}, "'--log' is given twice"},
      {{"--log=a", "--log=b"}, "'--log' is given twice"},
      {{"--log", "a", "extra"}, "unknown argument 'extra'"},
      {{"--log", "a", "--help"}, "unknown argument '--help'"},
      {{"--help", "--log", "a"}, "unknown argument '--log'"},
      {{"--logfile", "a"}, "unknown argument '--logfile'"},
      {{"--record"}, "'--record' needs a file name"},
      {{"--record", "a", "--record=b"}, "'--record' is given twice"},
      {{"--record", "a", "--log"}, "'--log' needs a file name"},
      {{"--recording", "a"}, "unknown argument '--recording'"},
      {{"--script"}, "'--script' needs simplified or traditional"},
      {{"--script", "Traditional"},
       "'--script' takes simplified or traditional, not 'Traditional'"},
      {{"--script="}, "'--script' takes simplified or traditional, not ''"},
      {{"--script", "traditional", "--script=simplified"}, "'--script' is given twice"},
      {{"--restore-backup", "--script", "traditional"}, "'--restore-backup' takes no other option"},
      {{"--restore-backup", "--log=a"}, "'--restore-backup' takes no other option"},
      {{"--restore-backup", "--restore-backup"}, "'--restore-backup' takes no other option"},
      {{"--log", "a", "--restore-backup"}, "'--restore-backup' takes no other option"},
  };
  for (const Case& c : cases) {
    Answer a = answer(c.arguments);
    EXPECT_EQ(a.status, 2) << c.said;
    // A usage error leaves standard output empty, so a pipe reading it gets nothing.
    EXPECT_EQ(a.out, "") << c.said;
    EXPECT_EQ(a.err, "duqitan: " + c.said + "\nTry 'duqitan --help'.\n");
  }
}

// On Linux /dev/full opens normally and fails writes as a full disk would. The stream is buffered,
// so the error may appear only at the flush; the status must be 1 either way, not the 0 of a
// printed help.
TEST(CommandLine, AHelpThatCannotBeWrittenIsAFailure) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> full(std::fopen("/dev/full", "w"),
                                                          &std::fclose);
  // Where the device does not exist the pointer is null; unique_ptr does not call fclose on null,
  // so leaving here is fine.
  if (!full) GTEST_SKIP() << "no /dev/full here";
  std::vector<const char*> arguments{"--help"};
  Options options;
  // Calls the function directly, because the helper would supply a temporary file that can be
  // written.
  EXPECT_EQ(answerCommandLine(arguments, full.get(), stderr, options), 1);
}

}  // namespace
