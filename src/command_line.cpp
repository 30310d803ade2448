/*
 * Turns the arguments after the program's name into one of two answers: an exit status, with text
 * already printed, or no status and a filled Options for the caller to act on. Help, version and
 * the restore are settled by the first argument and must stand alone; otherwise a loop reads
 * options with their values from left to right and stops at the first mistake. Mistakes share one
 * path that prints two lines and gives status 2. The help text is a template whose two markers are
 * filled when it is asked for, from the built world and the screens' key tables.
 */
#include "command_line.h"

#include <string>
#include <string_view>

#include "console/screen_keys.h"
#include "content/bosses.h"
#include "content/world.h"

namespace {

// ASCII only: it is read before the game knows whether the terminal is UTF-8 or GBK.
// {places} is the number of places the world is built with, {keys} every
// screen's keys.
constexpr std::string_view kUsage =
    "Usage: duqitan [--log FILE] [--record FILE] [--script simplified|traditional]\n"
    "       duqitan --restore-backup\n"
    "       duqitan --help | --version\n"
    "\n"
    "duqitan is a single-player Chinese text role-playing game for the terminal: pick one\n"
    "of four heroes, walk a world of {places} places, fight the guardian of each place, buy gear\n"
    "in the shop, learn skills from the bosses and save to continue later.\n"
    "The window must be at least 119 columns by 24 rows; a smaller one is asked to grow\n"
    "at the start, and one that stays smaller shows a notice with the size it needs\n"
    "until it is made larger.\n"
    "\n"
    "Keys (a single key answers each menu; letters in either case):\n"
    "{keys}"
    "The item question (y/n) takes only a lower-case y.\n"
    "Names of equipment and item numbers are typed and confirmed with Enter.\n"
    "\n"
    "The saved game:\n"
#ifdef _WIN32
    "  %APPDATA%\\duqitan\\vey.dat\n"
#else
    "  $XDG_DATA_HOME/duqitan/vey.dat, or ~/.local/share/duqitan/vey.dat when\n"
    "  XDG_DATA_HOME is unset\n"
#endif
    "and beside it vey.dat.bak, the save before it, which each save keeps.\n"
    "Should the game itself fail (an internal error), it saves the hero in play\n"
    "first, says what failed and where the save is, and exits with status 70.\n"
    "\n"
    "Environment:\n"
#ifdef _WIN32
    "  NO_COLOR                  when set and not empty, no colours\n"
    "A user whose Windows speaks Chinese of Taiwan, Hong Kong or Macau sees the game\n"
    "in Traditional characters.\n"
    "Output to a pipe or a file is GBK under the ANSI code page 936, UTF-8 otherwise.\n"
#else
    "  XDG_DATA_HOME, HOME       where the save is kept\n"
    "  LC_ALL, LC_CTYPE, LANG    a GBK, GB18030 or CP936 codeset makes the game write and\n"
    "                            read GBK; any other, UTF-8\n"
    "  LC_ALL, LC_MESSAGES, LANG Chinese of Taiwan (zh_TW), Hong Kong or Macau (zh_HK,\n"
    "                            zh_MO), or zh_Hant: the game in Traditional characters\n"
    "  NO_COLOR                  when set and not empty, no colours\n"
    "  TERM                      dumb: the game refuses a terminal without ANSI sequences\n"
#endif
    "\n"
    "Options:\n"
    "  --log FILE   append each event of the fights and the shop (each blow, item,\n"
    "               victory, level, purchase) to FILE as a UTF-8 line the moment it\n"
    "               happens, to follow in another window or with a screen reader\n"
    "  --record FILE\n"
    "               write the session to FILE as an asciicast v2 recording, each\n"
    "               screen as it is drawn (what is typed shows as asterisks), for\n"
    "               any asciicast player to replay: asciinema play FILE\n"
    "               The game never waits for either FILE: a FIFO needs its reader\n"
    "               running first. A write that fails (a full disk, a reader gone or\n"
    "               falling behind) stops that file; the game plays on, tells it at\n"
    "               the end, and exits with status 3. Neither FILE may be the save,\n"
    "               its backup, its lock or a temporary file of the save's (however\n"
    "               it is named), nor both one file: that is refused (exit status 2).\n"
    "  --script simplified|traditional\n"
    "               show the game in Simplified or in Traditional characters (Hong\n"
    "               Kong's forms where the system asks for them, Taiwan's otherwise)\n"
    "               whatever the system asks for; what is typed may be in either\n"
    "  --restore-backup\n"
    "               put vey.dat.bak back as the saved game, once it reads as a whole\n"
    "               save (a sound save it replaces becomes the backup); a damaged or\n"
    "               missing backup is refused and nothing changes (exit status 1),\n"
    "               as when the lock cannot be taken or the save cannot be read\n"
    "  --help       show this text and exit\n"
    "  --version    show the version and exit\n";

// Replaces the first occurrence alone. The marker must be in the text: a find that fails gives
// npos, and replace then throws std::out_of_range.
void fill(std::string& text, std::string_view marker, std::string_view with) {
  text.replace(text.find(marker), marker.size(), with);
}

// The world is built here just to count its places, so the help follows the content without an
// edit. The {keys} marker has no line break after it in the template, because keysUsage ends each
// screen with its own.
std::string usage() {
  std::string text(kUsage);
  fill(text, "{places}", std::to_string(buildWorld(buildBosses()).places.size()));
  fill(text, "{keys}", keysUsage(everyScreensKeys()));
  return text;
}

// The macro must expand to a string literal, since the three pieces are joined by the compiler.
constexpr std::string_view kVersion = "duqitan " DUQITAN_VERSION "\n";

// The view need not end in a zero byte, so its length goes along as the precision, which printf
// takes as an int. Returning 2 lets a caller report and leave in one statement.
int usageError(std::FILE* err, std::string_view message) {
  std::fprintf(err, "duqitan: %.*s\nTry 'duqitan --help'.\n", static_cast<int>(message.size()),
               message.data());
  std::fflush(err);
  return 2;
}

// The joined string is a temporary that lives until the call returns, long enough for the view
// passed on.
int unknownArgument(std::FILE* err, std::string_view argument) {
  return usageError(err, "unknown argument '" + std::string(argument) + "'");
}

// A buffered write can succeed and the failure show up at the flush, so both results count. The
// flush stands first in the condition to run even after a short write. Either failure turns the
// status into 1.
int print(std::FILE* stream, std::string_view text, int status) {
  bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written ? status : 1;
}

}  // namespace

// Options are filled while the arguments are read, so a usage error can leave some of them set:
// `--log a extra` stores "a" and then returns 2. Use them when no status comes back. They should
// come in fresh, as a value already there counts as given before.
std::optional<int> answerCommandLine(std::span<const char* const> arguments, std::FILE* out,
                                     std::FILE* err, Options& options) {
  // Reading the first argument below needs at least one.
  if (arguments.empty()) return std::nullopt;
  std::string_view first = arguments[0];
  if (first == "--help" || first == "--version") {
    // These two count in first place and alone. With more arguments the second is the one named,
    // so `--version --help` complains of --help.
    if (arguments.size() == 1)
      return print(out, first == "--help" ? usage() : std::string(kVersion), 0);
    return unknownArgument(err, arguments[1]);
  }
  // The restore plays nothing, so an option of a game beside it is refused
  // by name rather than as a word the game does not know.
  auto isOption = [](std::string_view name) {
    return name == "--log" || name == "--record" || name == "--script" ||
           name == "--restore-backup";
  };
  // Cuts at the first '=', so a file name may hold more of them. Without one, find gives npos and
  // substr keeps the whole argument.
  auto optionName = [](std::string_view argument) {
    return argument.substr(0, argument.find('='));
  };
  constexpr std::string_view kRestoreAlone = "'--restore-backup' takes no other option";
  if (first == "--restore-backup") {
    // The second argument alone decides the message: `--log=a` is a known option and gets the
    // refusal, `now` is an unknown word.
    if (arguments.size() > 1) {
      if (isOption(optionName(arguments[1]))) return usageError(err, kRestoreAlone);
      return unknownArgument(err, arguments[1]);
    }
    options.restoreBackup = true;
    return std::nullopt;
  }
  // Goes by index because an option may take the argument after it as its value.
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view name = optionName(argument);
    // Reached when the restore comes after another option, or has an '=' attached.
    if (name == "--restore-backup") return usageError(err, kRestoreAlone);
    // Never filled: its address marks --script in the choice below, so that a null pointer can
    // mean an unknown name.
    std::optional<std::string> script;
    std::optional<std::string>* file = name == "--log"      ? &options.logFile
                                       : name == "--record" ? &options.recordFile
                                       : name == "--script" ? &script
                                                            : nullptr;
    if (file == nullptr) return unknownArgument(err, argument);
    std::string_view value;
    // A name shorter than its argument means an '=' was found. `--log=` leaves an empty value,
    // which still counts as given; substr at the very end is allowed.
    if (name.size() < argument.size()) {
      value = argument.substr(name.size() + 1);
    } else if (i + 1 < arguments.size()) {
      // Whatever follows is the value, even if it looks like an option: `--log --help` names a
      // file "--help". The increment keeps the loop from reading it again.
      value = arguments[++i];
    } else {
      return usageError(
          err, "'" + std::string(name) +
                   (file == &script ? "' needs simplified or traditional" : "' needs a file name"));
    }
    if (file == &script) {
      // The match is exact, capitals included. It comes before the check for a repeat, so a bad
      // second value is reported as bad, not as a repeat.
      if (value != "simplified" && value != "traditional") {
        return usageError(
            err, "'--script' takes simplified or traditional, not '" + std::string(value) + "'");
      }
      // Asks whether a value is held, not whether it is true, so a repeat after `simplified`,
      // stored as false, is caught too.
      if (options.traditional) return usageError(err, "'--script' is given twice");
      options.traditional = value == "traditional";
      continue;
    }
    // An empty name already stored counts as given, so `--log= --log=b` is refused.
    if (*file) return usageError(err, "'" + std::string(name) + "' is given twice");
    *file = std::string(value);
  }
  return std::nullopt;
}

// Builds one line at a time and moves it to the result when the next key would not fit or the
// screen ends. Widths are counted in bytes, which equal columns for ASCII words.
std::string keysUsage(const std::vector<ScreenKeys>& screens) {
  std::string out;
  for (const ScreenKeys& screen : screens) {
    std::string line = "  " + std::string(screen.name);
    // A short name is padded to the indent: "  s" is 3 wide and gets 14 blanks. One that fills the
    // column or passes it still gets one blank.
    line += std::string(line.size() < kUsageIndent ? kUsageIndent - line.size() : 1, ' ');
    std::string_view told;
    bool first = true;
    for (const KeyWords& key : screen.rows) {
      // Compares with the row just before, so equal words further apart are told again.
      if (key.usage == told) continue;
      told = key.usage;
      std::string word = (first ? "" : ", ") + std::string(key.usage);
      // The extra 1 keeps room for the comma a later wrap would add. At 84 columns, a line of 78
      // takes a word of 5 with its separator (78 + 5 + 1 = 84), but not one of 6. The first key
      // stays beside the name however long it is.
      if (!first && line.size() + word.size() + 1 > kUsageColumns) {
        out += line + ",\n";
        // The new line starts from the bare words, as the separating comma already ended the line
        // before.
        line = std::string(kUsageIndent, ' ') + std::string(key.usage);
      } else {
        line += word;
      }
      first = false;
    }
    // The last line is still pending here; a screen without keys gives its name alone.
    out += line + "\n";
  }
  return out;
}
