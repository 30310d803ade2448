#include "platform/platform.h"
#include "platform/windows/console_control.h"
#include "platform/windows/windows_save_store.h"
#include "platform/windows/windows_terminal.h"

namespace {

class WindowsPlatform : public Platform {
 public:
  // The console's modes are taken over once it is known the game can draw there.
  std::string cannotPlay() override {
    port_ = std::make_unique<WindowsPort>();
    if (port_->understandsVt()) return {};
    port_.reset();
    return "duqitan 需要 Windows 10（1809）或更新版本的控制台\n";
  }

  // The console is written in UTF-16, so every name shows whole.
  Codeset codeset() const override { return Codeset::kUtf8; }

  ByteSaveStore& openStore(const std::filesystem::path& save) override {
    store_.emplace(save);
    fallback_.emplace(*store_, oldStore_);
    return *store_;
  }
  // A save in the new place, or else the original game's "D:\vey.dat".
  SaveStore& playedStore() override { return *fallback_; }

  std::unique_ptr<TerminalCore> openTerminal(Recording* recording) override {
    return std::make_unique<TerminalCore>(std::move(port_), recording);
  }

  void say(std::string_view text) override { writeToStandardOutput(text); }
  void sayError(std::string_view text) override { writeToStandardOutput(text); }

  // What Windows reports for a console program these events ended.
  int quitStatus(int) override { return kControlExitStatus; }

 private:
  WindowsSaveStore oldStore_{kOldSaveLocation};
  std::optional<WindowsSaveStore> store_;
  std::optional<FallbackSaveStore> fallback_;
  std::unique_ptr<WindowsPort> port_;
};

}  // namespace

std::unique_ptr<Platform> openPlatform() { return std::make_unique<WindowsPlatform>(); }
