#include <emscripten.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/screen_size.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "platform/web/page_events.h"
#include "platform/web/web_save_store.h"
#include "platform/web/web_terminal.h"

// The page's side, in web_terminal.js: what was said, for the page's notices.
extern "C" {
void duqitan_told(const char* text);
void duqitan_crashed(const char* text);
}

namespace {

// The session as the page's 下载录像 gives it: the recording every platform
// makes (what was typed masked), kept in the page's memory for as long as
// the page is there, after the run too; a long session keeps its latest 16 MiB.
Recording& sessionRecording() {
  static Recording recording(kScreenColumns, kScreenRows, size_t{16} << 20);
  return recording;
}

// The hero in play, as leaving the page would store it, while a run lasts.
std::function<std::optional<SaveData>()>& heroInPlay() {
  static std::function<std::optional<SaveData>()> hero;
  return hero;
}

// One page is one run: its terminal is xterm.js, open from the start, since
// even a refusal is said there; its save the browser's storage.
class WebPlatform : public Platform {
 public:
  std::string cannotPlay() override { return {}; }
  Codeset codeset() const override { return Codeset::kUtf8; }
  Script systemScript() const override { return page_; }

  ByteSaveStore& openStore(const std::filesystem::path&) override { return WebSaveStore::page(); }
  SaveStore& playedStore() override { return WebSaveStore::page(); }

  // The page records every session, for its button.
  std::unique_ptr<TerminalCore> openTerminal(Recording*) override { return std::move(terminal_); }

  void say(std::string_view text) override {
    terminal_->write(text);
    terminal_->flush();
    duqitan_told(std::string(text).c_str());
  }

  int quitStatus(int) override { return 0; }
  bool namesSaveFile() const override { return false; }
  EventSink* events() override { return &events_; }
  void crashed(std::string_view words) override { duqitan_crashed(std::string(words).c_str()); }
  void watchHero(std::function<std::optional<SaveData>()> hero) override {
    heroInPlay() = std::move(hero);
  }

 private:
  Script page_ = pageScript();
  std::unique_ptr<TerminalCore> terminal_ = std::make_unique<TerminalCore>(
      std::make_unique<WebPort>(), &sessionRecording(), pageScript());
  PageEvents events_;
};

}  // namespace

std::unique_ptr<Platform> openPlatform() { return std::make_unique<WebPlatform>(); }

// 下载录像: the recording so far, its lines as they were written; its length
// in `size`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_recording(size_t* size) {
  static std::string recording;
  recording = sessionRecording().kept();
  *size = recording.size();
  return recording.data();
}

// 下载存档: the hero in play, as leaving the page would store it, where a
// game is running (`inPlay` 1), otherwise the stored save (0); null when
// there is neither, or the hero cannot be written as a save (`size` then
// holds nothing). The bytes last until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_download(size_t* size, int* inPlay) {
  static std::string bytes;
  std::optional<SaveData> hero = heroInPlay() ? heroInPlay()() : std::nullopt;
  *inPlay = hero ? 1 : 0;
  std::optional<std::string> found;
  if (hero) {
    SaveBytes encoded = WebSaveStore::page().encoded(*hero);
    if (encoded.problem.empty()) found = std::move(encoded.bytes);
  } else {
    found = WebSaveStore::page().stored(SaveCopy::kSave);
  }
  bytes = found.value_or("");
  *size = bytes.size();
  return found ? bytes.data() : nullptr;
}
