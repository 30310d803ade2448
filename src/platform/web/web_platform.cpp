#include <string>

#include "platform/platform.h"
#include "platform/web/page_events.h"
#include "platform/web/web_save_store.h"
#include "platform/web/web_terminal.h"

// The page's side, in web_terminal.js: what was said, for the page's notices.
extern "C" void duqitan_told(const char* text);

namespace {

// One page is one run: its terminal is xterm.js, open from the start, since
// even a refusal is said there; its save the browser's storage.
class WebPlatform : public Platform {
 public:
  std::string cannotPlay() override { return {}; }
  Codeset codeset() const override { return Codeset::kUtf8; }

  ByteSaveStore& openStore(const std::filesystem::path&) override { return store_; }
  SaveStore& playedStore() override { return store_; }

  // The page records the session itself (its own button).
  std::unique_ptr<TerminalCore> openTerminal(Recording*) override { return std::move(terminal_); }

  void say(std::string_view text) override {
    terminal_->write(text);
    terminal_->flush();
    duqitan_told(std::string(text).c_str());
  }
  void sayError(std::string_view text) override { say(text); }

  int quitStatus(int) override { return 0; }
  bool namesSaveFile() const override { return false; }
  EventSink* events() override { return &events_; }

 private:
  std::unique_ptr<TerminalCore> terminal_ =
      std::make_unique<TerminalCore>(std::make_unique<WebPort>());
  WebSaveStore store_;
  PageEvents events_;
};

}  // namespace

std::unique_ptr<Platform> openPlatform() { return std::make_unique<WebPlatform>(); }
