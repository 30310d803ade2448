#include <windows.h>
// After windows.h, whose types it takes.
#include <shellapi.h>

#include "platform/disk_save_store.h"
#include "platform/platform.h"
#include "platform/windows/fallback_save_store.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_terminal.h"

namespace {

class WindowsPlatform : public Platform {
 public:
  // Taken from the command line in UTF-16, as UTF-8: the ANSI code page's
  // argv would turn a name outside it (a Chinese file under code page 1252,
  // say) into question marks.
  std::vector<std::string> arguments(int argc, char** argv) override {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return Platform::arguments(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(narrow(wide[i]));
    LocalFree(wide);
    return arguments;
  }

  // The console is taken over from the start: what is said before the game
  // (or instead of it) goes out as the game's own screens do.
  std::string cannotPlay() override {
    if (port_->understandsVt()) return {};
    return "duqitan 需要 Windows 10（1809）或更新版本的控制台\n";
  }

  // The console is written in UTF-16, so every name shows whole.
  Codeset codeset() const override { return Codeset::kUtf8; }

  // The language the user reads Windows in (zh-TW, zh-HK, zh-MO: Traditional).
  Script systemScript() const override {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    LCID language = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) {
      return Script::kSimplified;
    }
    return scriptOfLanguage(narrow(name));
  }

  ByteSaveStore& openStore(const std::filesystem::path& save) override {
    store_.emplace(save);
    fallback_.emplace(*store_, oldStore_);
    return *store_;
  }
  std::vector<std::filesystem::path> otherSaves() const override { return {kOldSaveLocation}; }
  // The save in %APPDATA%, or else, while there is none, "D:\vey.dat".
  SaveStore& playedStore() override { return *fallback_; }

  std::unique_ptr<TerminalCore> openTerminal(Recording* recording) override {
    return std::make_unique<TerminalCore>(std::move(port_), recording, script_);
  }

  // On standard output: a console program's one window.
  void say(std::string_view text) override {
    port_->write(TerminalEncoding(port_->shape().output).encode(inScript(text, script_)));
  }
  // On standard error, in UTF-16 to a console: a file's name shows whole.
  void sayError(std::string_view text) override {
    port_->writeError(TerminalEncoding(port_->shape().output).encode(inScript(text, script_)));
  }
  // The same, also once the terminal has taken the console over.
  void sayAboutFiles(std::string_view text) override {
    console_->writeError(TerminalEncoding(console_->shape().output).encode(text));
  }

  // What Windows reports for a console program these events ended.
  int quitStatus(int) override { return kControlExitStatus; }

 private:
  DiskSaveStore oldStore_{kOldSaveLocation};
  std::optional<DiskSaveStore> store_;
  std::optional<FallbackSaveStore> fallback_;
  std::unique_ptr<WindowsPort> port_ = std::make_unique<WindowsPort>();
  // The port, also once the terminal owns it (it outlives every word said).
  WindowsPort* console_ = port_.get();
};

}  // namespace

std::unique_ptr<Platform> openPlatform() { return std::make_unique<WindowsPlatform>(); }
