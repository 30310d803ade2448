#include "platform/windows/windows_terminal.h"

#include <csignal>

#include "platform/screen_sequences.h"
#include "platform/windows/wide_text.h"

namespace {

std::optional<DWORD> consoleMode(HANDLE handle) {
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return std::nullopt;
  }
  return mode;
}

struct Watched {
  HANDLE event = nullptr;
  HANDLE reader = nullptr;  // the game's thread, whose blocked read is cut short
  volatile LONG came = -1;
  // Set once the game has seen the event; under the lock, so that no read
  // is cancelled after that (the save that follows must not be).
  bool noticed = false;
  SRWLOCK lock = SRWLOCK_INIT;
};
Watched watched;

// The first control event that came (CTRL_C_EVENT ...), or -1.
long controlCame() {
  if (watched.came < 0) return -1;
  AcquireSRWLockExclusive(&watched.lock);
  watched.noticed = true;
  ReleaseSRWLockExclusive(&watched.lock);
  return watched.came;
}

// The codeset of a pipe or a file: the one the ANSI code page stands for.
Codeset ansiCodeset() { return GetACP() == 936 ? Codeset::kGbk : Codeset::kUtf8; }

// Writes the whole of `wide` to a console.
void writeConsole(HANDLE console, std::wstring_view wide) {
  while (!wide.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    wide.remove_prefix(written);
  }
}

// What a crash puts back; the game's own ways out go through the port.
struct CrashRestore {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  std::optional<DWORD> inputMode;
  std::optional<DWORD> outputMode;
  std::wstring leaveScreen;  // made beforehand: a crash makes nothing
};
CrashRestore crashRestore;

void restoreConsole() {
  if (crashRestore.outputMode) {
    writeConsole(crashRestore.output, crashRestore.leaveScreen);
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

BOOL WINAPI WindowsPort::onControl(DWORD type) {
  InterlockedCompareExchange(&watched.came, static_cast<LONG>(type), -1);
  SetEvent(watched.event);
  // A read from a pipe does not wait on the event; it is cancelled instead,
  // again until the game has seen the event (it may have been just about to
  // start the read).
  for (int tries = 0; tries < 250; ++tries) {
    AcquireSRWLockExclusive(&watched.lock);
    bool noticed = watched.noticed;
    if (!noticed && watched.reader != nullptr) CancelSynchronousIo(watched.reader);
    ReleaseSRWLockExclusive(&watched.lock);
    if (noticed) break;
    Sleep(20);
  }
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
    // Returning ends the process: the game's own exit, after its save,
    // ends it first.
    Sleep(INFINITE);
  }
  return TRUE;
}

WindowsPort::WindowsPort()
    : input_(GetStdHandle(STD_INPUT_HANDLE)),
      output_(GetStdHandle(STD_OUTPUT_HANDLE)),
      originalInputMode_(consoleMode(input_)),
      originalOutputMode_(consoleMode(output_)) {
  watched.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &watched.reader, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  watched.came = -1;
  watched.noticed = false;
  SetConsoleCtrlHandler(onControl, TRUE);
  bool console = originalOutputMode_.has_value();
  // Keys from the console are its characters, UTF-8 like everything the
  // console is given.
  shape_ = {.screen = console,
            .typed = originalInputMode_.has_value(),
            .alternateScreen = console,
            .widthProbe = console,
            .output = console ? Codeset::kUtf8 : ansiCodeset(),
            .input = originalInputMode_ ? Codeset::kUtf8 : ansiCodeset()};
  crashRestore = {.input = input_,
                  .output = output_,
                  .inputMode = originalInputMode_,
                  .outputMode = originalOutputMode_,
                  .leaveScreen = widen(kLeaveScreen)};
  SetUnhandledExceptionFilter(restoreOnCrash);
  std::signal(SIGABRT, restoreOnAbort);
  if (originalInputMode_ && !console) {
    echoOutput_ =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  }
  if (console) {
    // Consoles before Windows 10 1809 refuse VT sequences; the game cannot draw there.
    understandsVt_ = SetConsoleMode(output_, gameOutputMode(*originalOutputMode_));
    lastSize_ = windowSize();
  }
}

WindowsPort::~WindowsPort() {
  if (echoOutput_ != INVALID_HANDLE_VALUE) CloseHandle(echoOutput_);
  if (originalOutputMode_) SetConsoleMode(output_, *originalOutputMode_);
  crashRestore = {};
  SetConsoleCtrlHandler(onControl, FALSE);
  // A handler already running keeps the handles it needs until the process ends.
}

std::optional<int> WindowsPort::cursorColumn() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!originalOutputMode_ || !GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
  return info.dwCursorPosition.X + 1;
}

void WindowsPort::write(std::string_view bytes) {
  if (originalOutputMode_) return writeConsole(output_, widen(bytes));
  // Cut short only when nobody reads any more; the next read will tell.
  writeWhole(output_, bytes);
}

// The echo of keys from the console, in UTF-8.
void WindowsPort::echo(std::string_view bytes) {
  if (echoOutput_ != INVALID_HANDLE_VALUE) writeConsole(echoOutput_, widen(bytes));
}

void WindowsPort::writeError(std::string_view bytes) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (consoleMode(error)) {
    writeConsole(error, widen(bytes, shape_.output == Codeset::kUtf8 ? CP_UTF8 : CP_ACP));
  } else {
    writeWhole(error, bytes);
  }
}

std::optional<WindowSize> WindowsPort::windowSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!originalOutputMode_ || !GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
  return WindowSize{.columns = info.srWindow.Right - info.srWindow.Left + 1,
                    .rows = info.srWindow.Bottom - info.srWindow.Top + 1};
}

PortEvents WindowsPort::takeEvents() {
  PortEvents events{.quit = static_cast<int>(controlCame() + 1)};
  // A console tells of a new buffer size only; the window is measured.
  if (originalOutputMode_) {
    std::optional<WindowSize> size = windowSize();
    events.resized =
        size && lastSize_ && (size->columns != lastSize_->columns || size->rows != lastSize_->rows);
    lastSize_ = size;
  }
  return events;
}

void WindowsPort::rawMode(bool on) {
  if (!originalInputMode_) return;
  SetConsoleMode(input_, on ? gameInputMode(*originalInputMode_) : *originalInputMode_);
}

void WindowsPort::release(bool) {
  // The output keeps its VT sequences for the last words; the destructor
  // puts its mode back.
  crashRestore.inputMode.reset();
}

TerminalPort::Wait WindowsPort::waitInput(std::string& bytes, int timeoutMs) {
  if (controlCame() >= 0) return Wait::kEvent;
  return originalInputMode_ ? waitConsole(bytes, timeoutMs) : waitStream(bytes, timeoutMs);
}

TerminalPort::Wait WindowsPort::waitConsole(std::string& bytes, int timeoutMs) {
  HANDLE handles[2] = {watched.event, input_};
  DWORD wait = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  DWORD woken = WaitForMultipleObjects(2, handles, FALSE, wait);
  if (woken == WAIT_TIMEOUT) return Wait::kTimeout;
  if (woken == WAIT_OBJECT_0) return Wait::kEvent;
  if (woken != WAIT_OBJECT_0 + 1) return Wait::kEnd;
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &count)) {
    return Wait::kEnd;
  }
  size_t before = bytes.size();
  for (DWORD i = 0; i < count; ++i) consoleInput_.feed(records[i], bytes);
  // A resize or a key release typed nothing; the events may have changed.
  return bytes.size() > before ? Wait::kInput : Wait::kEvent;
}

TerminalPort::Wait WindowsPort::waitStream(std::string& bytes, int timeoutMs) {
  if (timeoutMs >= 0 && GetFileType(input_) == FILE_TYPE_PIPE) {
    // A pipe cannot be waited on: it is looked at now and then (a file has
    // its bytes already, or never will).
    DWORD available = 0;
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      if (!PeekNamedPipe(input_, nullptr, 0, nullptr, &available, nullptr) || available > 0) break;
      Sleep(10);
    }
    if (available == 0) return Wait::kTimeout;
  }
  char buffer[4096];
  DWORD got = 0;
  if (!ReadFile(input_, buffer, sizeof buffer, &got, nullptr) || got == 0) {
    // A control event cancels the read.
    return controlCame() >= 0 ? Wait::kEvent : Wait::kEnd;
  }
  bytes.append(buffer, got);
  return Wait::kInput;
}
