#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/event_sink.h"
#include "platform/terminal_core.h"
#include "platform/terminal_encoding.h"
#include "save/save_store.h"
#include "text/script.h"

// What the game's one start-up and exit sequence (main.cpp) needs of the
// system it runs on: the terminal, the save's store, and the words said
// where no terminal is open. Each platform's folder makes its own, in
// X_platform.cpp, through openPlatform(); the save's place and the
// single-copy lock are save_location.h's and instance_lock.h's, made by a
// file of the same folder.
class Platform {
 public:
  virtual ~Platform() = default;

  // The arguments after the program's name, as the command line handles
  // them: the system's bytes on POSIX.
  virtual std::vector<std::string> arguments(int argc, char** argv) {
    return {argv + (argc > 0), argv + argc};
  }
  // Why the game cannot be played here, in the player's words; empty when
  // it can. Asked before anything is made.
  virtual std::string cannotPlay() = 0;
  // The codeset of the player's terminal, which names are shown in.
  virtual Codeset codeset() const = 0;
  // The script the player's system asks for: the locale's language on POSIX,
  // the user's UI language on Windows, the browser's languages on the page.
  virtual Script systemScript() const { return Script::kSimplified; }
  // The script everything from here on is shown in (the terminal, what is
  // said): the system's, or the one the command line chose.
  void useScript(Script script) { script_ = script; }
  Script script() const { return script_; }
  // The saves a run may read besides the one at the save's place (Windows:
  // D:\vey.dat, read while %APPDATA% holds none), which no --log or --record
  // may be either.
  virtual std::vector<std::filesystem::path> otherSaves() const { return {}; }
  // The store of the save at `save` (empty: the user has no place for one).
  virtual ByteSaveStore& openStore(const std::filesystem::path& save) = 0;
  // What a run plays from: that store, or, on a platform that also
  // continues a save in a second place while the first holds none, the two.
  virtual SaveStore& playedStore() = 0;
  // The terminal; `recording`, when given, records every screen it draws.
  virtual std::unique_ptr<TerminalCore> openTerminal(Recording* recording) = 0;
  // Says `text` (UTF-8) on standard output, or standard error (where there
  // is one of its own), as the terminal would, while no terminal is open.
  virtual void say(std::string_view text) = 0;
  virtual void sayError(std::string_view text) { say(text); }
  // Says `text` (UTF-8) on standard error at any moment of the run, in the
  // terminal's codeset but never in another script: it names files (those
  // of --log and --record), and a name is what it is.
  virtual void sayAboutFiles(std::string_view text) { sayError(text); }
  // The exit status of a run ended from outside with the hero kept; `quit`
  // is what ended it (TerminalCore::quitCame).
  virtual int quitStatus(int quit) = 0;
  // Whether the end of a run on a screen names the file the hero was saved
  // in: the page has no file to name.
  virtual bool namesSaveFile() const { return true; }
  // Where the game's events go besides a --log file: the page's log region.
  virtual EventSink* events() { return nullptr; }
  // The run ended by the game's own fault, told in `words` on the terminal
  // already: the page says it in its notice too.
  virtual void crashed(std::string_view words) { (void)words; }
  // How to take the hero in play as leaving would save it (none before a
  // hero is chosen), while a run lasts; an empty function once it is over.
  // For the page's download, which hands over the hero being played.
  virtual void watchHero(std::function<std::optional<SaveData>()>) {}

 protected:
  Script script_ = Script::kSimplified;
};

std::unique_ptr<Platform> openPlatform();
