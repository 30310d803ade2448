#include "platform/windows/windows_terminal.h"

#include <csignal>

#include "platform/piped_line.h"
#include "platform/screen_sequences.h"
#include "platform/size_notice.h"
#include "platform/windows/wide_text.h"

namespace {

// Output to a pipe or a file is gathered up to this much while input waits.
constexpr size_t kGatheredOutput = 64 * 1024;

std::optional<DWORD> consoleMode(HANDLE handle) {
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return std::nullopt;
  }
  return mode;
}

// The codeset of a pipe or a file: the one the ANSI code page stands for.
Codeset ansiCodeset() { return GetACP() == 936 ? Codeset::kGbk : Codeset::kUtf8; }

// What a crash puts back; the game's own ways out go through restore().
struct CrashRestore {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  std::optional<DWORD> inputMode;
  std::optional<DWORD> outputMode;
};
CrashRestore crashRestore;

void restoreConsole() {
  if (crashRestore.outputMode) {
    DWORD written = 0;
    WriteConsoleW(crashRestore.output, L"\x1b[0m\x1b[?1049l", 13, &written, nullptr);
    SetConsoleMode(crashRestore.output, *crashRestore.outputMode);
  }
  if (crashRestore.inputMode) SetConsoleMode(crashRestore.input, *crashRestore.inputMode);
}

LONG WINAPI restoreOnCrash(EXCEPTION_POINTERS*) {
  restoreConsole();
  return EXCEPTION_CONTINUE_SEARCH;
}

// abort(), which an uncaught exception ends in, raises no exception of the system's.
void restoreOnAbort(int signal) {
  restoreConsole();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void writeToStandardOutput(std::string_view utf8) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  if (consoleMode(output)) {
    std::wstring wide = widen(utf8);
    WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::string bytes = TerminalEncoding(ansiCodeset()).encode(utf8);
  WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

WindowsTerminal::WindowsTerminal()
    : input_(GetStdHandle(STD_INPUT_HANDLE)),
      output_(GetStdHandle(STD_OUTPUT_HANDLE)),
      originalInputMode_(consoleMode(input_)),
      originalOutputMode_(consoleMode(output_)),
      encoding_(originalOutputMode_ ? Codeset::kUtf8 : ansiCodeset()),
      pipedEncoding_(ansiCodeset()),
      decoder_(pipedEncoding_.codeset()),
      editor_([this](std::string_view character) { return encoding_.shape(character); }) {
  crashRestore = {.input = input_,
                  .output = output_,
                  .inputMode = originalInputMode_,
                  .outputMode = originalOutputMode_};
  SetUnhandledExceptionFilter(restoreOnCrash);
  std::signal(SIGABRT, restoreOnAbort);
  if (originalInputMode_) SetConsoleMode(input_, gameInputMode(*originalInputMode_));
  if (originalInputMode_ && !originalOutputMode_) {
    echoOutput_ =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  }
  if (originalOutputMode_) {
    // Consoles before Windows 10 1809 refuse VT sequences; the game cannot draw there.
    understandsVt_ = SetConsoleMode(output_, gameOutputMode(*originalOutputMode_));
    if (!understandsVt_) return;
    writeOut(kEnterScreen);
    inAlternateScreen_ = true;
    probeAmbiguousWidth();
  }
}

WindowsTerminal::~WindowsTerminal() {
  restore();
  flush();
  if (echoOutput_ != INVALID_HANDLE_VALUE) CloseHandle(echoOutput_);
  if (originalOutputMode_) SetConsoleMode(output_, *originalOutputMode_);
  crashRestore = {};
}

void WindowsTerminal::probeAmbiguousWidth() {
  // An ambiguous character at a known place, then the console is asked
  // where the cursor went: a console with a Chinese font draws it two
  // columns wide, Windows Terminal one. The character goes out as it is:
  // the encoder would add the very filler in question.
  DWORD written = 0;
  WriteConsoleW(output_, L"\x1b[1;1H\x2500", 7, &written, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  bool wide = GetConsoleScreenBufferInfo(output_, &info) && info.dwCursorPosition.X == 2;
  writeOut("\x1b[1;1H\x1b[2K");
  encoding_.setAmbiguousWide(wide);
}

void WindowsTerminal::writeBytes(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return;  // nobody reads any more; the next read will tell
    }
    bytes.remove_prefix(written);
  }
}

void WindowsTerminal::writeOut(std::string_view utf8) {
  if (utf8.empty()) return;
  std::string encoded = encoding_.encode(utf8);
  if (!originalOutputMode_) return writeBytes(output_, encoded);
  std::wstring wide = widen(encoded);
  for (std::wstring_view rest = wide; !rest.empty();) {
    DWORD written = 0;
    if (!WriteConsoleW(output_, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    rest.remove_prefix(written);
  }
}

void WindowsTerminal::write(std::string_view text) {
  out_ += text;
  if (!originalOutputMode_) return;
  screen_ += text;
  // What the current row shows, for a line typed after it.
  size_t end = text.rfind('\n');
  if (end == std::string_view::npos) {
    row_ += text;
  } else {
    row_.assign(text.substr(end + 1));
  }
}

void WindowsTerminal::clear() {
  out_ += originalOutputMode_ ? kClearScreen : kResetTerminal;
  screen_.clear();
  row_.clear();
}

std::optional<COORD> WindowsTerminal::windowSize() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!originalOutputMode_ || !GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
  return COORD{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
               static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

bool WindowsTerminal::windowLargeEnough() const {
  std::optional<COORD> size = windowSize();
  return !size || windowFits(size->X, size->Y);
}

void WindowsTerminal::flush() {
  if (originalOutputMode_ && !restored_ && !windowLargeEnough()) {
    out_.clear();
    if (!showingNotice_) redraw();
    return;
  }
  if (showingNotice_) return redraw();
  writeOut(out_);
  out_.clear();
}

void WindowsTerminal::redraw() {
  out_.clear();
  std::optional<COORD> size = windowSize();
  if (!size) return;
  showingNotice_ = !windowFits(size->X, size->Y);
  // The notice in the window's own size, until the window can hold the screen again.
  writeOut(std::string(kClearScreen) + (showingNotice_ ? sizeNotice(size->X, size->Y) : screen_));
}

bool WindowsTerminal::ended() {
  if (!restored_ && !interrupted()) return false;
  pendingLetter_.reset();
  return true;
}

std::optional<ConsoleKey> WindowsTerminal::nextConsoleKey() {
  for (;;) {
    if (ended()) return std::nullopt;
    if (std::optional<ConsoleKey> key = consoleInput_.next()) {
      // Keys pressed while the size notice shows were meant for no screen
      // the player could see; Ctrl-D still ends a typed line's input.
      if (showingNotice_ && key->character != "\x04") continue;
      return key;
    }
    HANDLE handles[2] = {control_.event(), input_};
    DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    if (woken != WAIT_OBJECT_0 + 1) continue;  // a control event, or a failed wait: ended() tells
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &count)) {
      return std::nullopt;
    }
    for (DWORD i = 0; i < count; ++i) consoleInput_.feed(records[i]);
    if (consoleInput_.takeResized()) redraw();
  }
}

bool WindowsTerminal::fillInput(bool settle) {
  if (inputEnded_ || ended()) return false;
  if (settle && GetFileType(input_) == FILE_TYPE_PIPE) {
    // Whether the rest of an escape sequence is on its way through the pipe
    // (a file has it already, or never will).
    DWORD available = 0;
    for (int waited = 0; waited < KeyDecoder::kEscapeWaitMs; waited += 10) {
      if (!PeekNamedPipe(input_, nullptr, 0, nullptr, &available, nullptr) || available > 0) break;
      Sleep(10);
    }
    if (available == 0) return false;
  }
  char buffer[4096];
  DWORD got = 0;
  if (!ReadFile(input_, buffer, sizeof buffer, &got, nullptr) || got == 0) {
    inputEnded_ = !interrupted();
    return false;
  }
  if (pipedPosition_ == piped_.size()) {
    piped_.clear();
    pipedPosition_ = 0;
  }
  piped_.append(buffer, got);
  return true;
}

std::optional<int> WindowsTerminal::readKey() {
  if (pendingLetter_) {
    char letter = *pendingLetter_;
    pendingLetter_.reset();
    return letter;
  }
  // Output to a pipe or a file is nobody's screen: it is gathered while the
  // input is already there to be read.
  bool gather =
      !originalOutputMode_ && pipedPosition_ < piped_.size() && out_.size() < kGatheredOutput;
  if (!gather) flush();
  if (ended()) return std::nullopt;
  if (originalInputMode_) {
    std::optional<ConsoleKey> key = nextConsoleKey();
    if (!key) return std::nullopt;
    if (key->letter != 0) {
      pendingLetter_ = key->letter;
      return kKeyLead;
    }
    // A character of several bytes is one key press, its first byte.
    return static_cast<unsigned char>(key->character[0]);
  }
  for (;;) {
    if (std::optional<int> key = decoder_.next()) return key;
    if (pipedPosition_ < piped_.size()) {
      decoder_.feed(static_cast<unsigned char>(piped_[pipedPosition_++]));
      continue;
    }
    flush();
    if (fillInput(decoder_.waiting())) continue;
    if (ended()) return std::nullopt;
    decoder_.timeoutElapsed();
    if (inputEnded_) return decoder_.next();
  }
}

void WindowsTerminal::echo(std::string_view utf8) {
  if (utf8.empty()) return;
  if (originalOutputMode_) {
    write(utf8);
    return flush();
  }
  // Output to a pipe or a file is nobody's screen: the echo goes to the
  // console the keys come from.
  std::wstring wide = widen(utf8);
  DWORD written = 0;
  if (echoOutput_ != INVALID_HANDLE_VALUE) {
    WriteConsoleW(echoOutput_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  }
}

std::optional<std::string> WindowsTerminal::readLine() {
  bool gather =
      !originalOutputMode_ && pipedPosition_ < piped_.size() && out_.size() < kGatheredOutput;
  if (!gather) flush();
  if (ended()) return std::nullopt;
  if (originalInputMode_) {
    // The line starts after what its row shows, the prompt.
    std::optional<COORD> size = windowSize();
    editor_.place(row_, size ? size->X : 0);
    for (;;) {
      std::optional<ConsoleKey> key = nextConsoleKey();
      if (!key) return std::nullopt;
      if (key->letter != 0) continue;  // the line is edited from its end only
      LineEditor::Step step = editor_.type(key->character);
      echo(step.echo);
      if (step.endOfInput) return std::nullopt;
      if (step.line) {
        editor_.clear();
        return step.line;
      }
    }
  }
  PipedLine line;
  while (!line.take(piped_, pipedPosition_)) {
    flush();
    if (fillInput(false)) continue;
    if (ended() || !line.begun()) return std::nullopt;
    break;
  }
  return pipedEncoding_.decode(line.finish());
}

void WindowsTerminal::writeError(std::string_view text) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (!consoleMode(error)) return writeBytes(error, encoding_.encode(text));
  std::wstring wide = widen(text);
  DWORD written = 0;
  WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

void WindowsTerminal::restore() {
  if (restored_) return;
  if (!showingNotice_) flush();
  restored_ = true;
  if (inAlternateScreen_) {
    writeOut(kLeaveScreen);
    inAlternateScreen_ = false;
  }
  showingNotice_ = false;
  if (originalInputMode_) SetConsoleMode(input_, *originalInputMode_);
  // The output keeps its VT sequences for the last words; the destructor
  // puts its mode back.
  crashRestore.inputMode.reset();
}
