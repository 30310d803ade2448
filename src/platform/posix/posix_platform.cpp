#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/disk_save_store.h"
#include "platform/platform.h"
#include "platform/posix/locale_codeset.h"
#include "platform/posix/posix_terminal.h"
#include "platform/posix/standard_streams.h"

namespace {

class PosixPlatform : public Platform {
 public:
  PosixPlatform() {
    // First of all: a closed standard stream would be taken by the next file opened.
    openClosedStandardStreams();
    codeset_ = playerCodeset(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  }

  std::string cannotPlay() override {
    // A GBK terminal cannot be shown anything without a GBK converter; said
    // in ASCII, which it shows all the same. (Elsewhere a missing converter
    // is only met when the save is written or read, and said then.)
    if (codeset_ != Codeset::kUtf8 && !openGbkCodec()) {
      return "duqitan: this system has no GBK converter (iconv) for the GBK terminal\n";
    }
    // Every screen is drawn with ANSI sequences, which a dumb terminal shows as they are.
    const char* term = std::getenv("TERM");
    if (isatty(STDOUT_FILENO) && term != nullptr && std::string_view(term) == "dumb") {
      return "duqitan 需要能识别 ANSI 转义序列的终端（TERM=dumb 的终端不行）\n";
    }
    return {};
  }

  Codeset codeset() const override { return codeset_; }
  // The language of the messages, as setlocale picks it for LC_MESSAGES.
  Script systemScript() const override {
    return scriptOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  }

  ByteSaveStore& openStore(const std::filesystem::path& save) override {
    return store_.emplace(save, codeset_);
  }
  SaveStore& playedStore() override { return *store_; }

  std::unique_ptr<TerminalCore> openTerminal(Recording* recording) override {
    return std::make_unique<TerminalCore>(std::make_unique<PosixPort>(codeset_), recording,
                                          script_);
  }

  void say(std::string_view text) override { tell(STDOUT_FILENO, text); }
  void sayError(std::string_view text) override { tell(STDERR_FILENO, text); }
  void sayAboutFiles(std::string_view text) override {
    tell(STDERR_FILENO, text, Script::kSimplified);
  }

  // 128 + the signal, as a shell reports a program the signal ended.
  int quitStatus(int signal) override { return 128 + signal; }

 private:
  void tell(int fd, std::string_view text) const { tell(fd, text, script_); }
  void tell(int fd, std::string_view text, Script script) const {
    std::string bytes(text);
    // Without a converter only ASCII is said, which needs none.
    try {
      bytes = TerminalEncoding(codeset_).encode(inScript(text, script));
    } catch (const std::runtime_error&) {
    }
    (void)!::write(fd, bytes.data(), bytes.size());
  }

  Codeset codeset_;
  std::optional<DiskSaveStore> store_;
};

}  // namespace

std::unique_ptr<Platform> openPlatform() { return std::make_unique<PosixPlatform>(); }
