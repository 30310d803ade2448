#include "platform/windows/windows_terminal.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <string>
#include <vector>

namespace {

// Standard input and output as pipes, for as long as the test runs: the
// terminal then reads piped keys and writes piped bytes, as it does when
// the game is started with `<` and `>`.
class PipedStreams {
 public:
  explicit PipedStreams(std::string_view typed) {
    savedInput_ = GetStdHandle(STD_INPUT_HANDLE);
    savedOutput_ = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE typedWrite = nullptr;
    CreatePipe(&input_, &typedWrite, nullptr, 1 << 16);
    DWORD written = 0;
    WriteFile(typedWrite, typed.data(), static_cast<DWORD>(typed.size()), &written, nullptr);
    CloseHandle(typedWrite);  // the end of the input
    CreatePipe(&shown_, &output_, nullptr, 1 << 20);
    SetStdHandle(STD_INPUT_HANDLE, input_);
    SetStdHandle(STD_OUTPUT_HANDLE, output_);
  }
  ~PipedStreams() {
    SetStdHandle(STD_INPUT_HANDLE, savedInput_);
    SetStdHandle(STD_OUTPUT_HANDLE, savedOutput_);
    CloseHandle(input_);
    CloseHandle(output_);
    CloseHandle(shown_);
  }

  // What the terminal wrote so far.
  std::string shown() {
    std::string bytes;
    DWORD available = 0;
    while (PeekNamedPipe(shown_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      std::string chunk(available, '\0');
      DWORD got = 0;
      ReadFile(shown_, chunk.data(), available, &got, nullptr);
      bytes.append(chunk, 0, got);
    }
    return bytes;
  }

 private:
  HANDLE savedInput_;
  HANDLE savedOutput_;
  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  HANDLE shown_ = nullptr;
};

// What the process holds in memory now.
size_t memoryInUse() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

}  // namespace

TEST(WindowsTerminal, PipedKeysAndLinesComeInOrderWithCursorKeysAsTwoCodes) {
  PipedStreams streams("1\x1b[Cname\r\n \x1b[A9");
  TerminalCore terminal(std::make_unique<WindowsPort>());
  EXPECT_EQ(terminal.readKey(), '1');
  EXPECT_EQ(terminal.readKey(), kKeyLead);
  EXPECT_EQ(terminal.readKey(), 'M');
  EXPECT_EQ(terminal.readLine(), "name");  // a line from Windows ends in CR LF
  EXPECT_EQ(terminal.readKey(), ' ');
  EXPECT_EQ(terminal.readKey(), kKeyLead);
  EXPECT_EQ(terminal.readKey(), 'H');
  EXPECT_EQ(terminal.readKey(), '9');
  EXPECT_EQ(terminal.readKey(), std::nullopt);
  EXPECT_EQ(terminal.readLine(), std::nullopt);
  EXPECT_EQ(terminal.quitCame(), std::nullopt);
}

TEST(WindowsTerminal, APipedLineIsCutAtTheLongestLineATerminalTakes) {
  // Every case of the line's end and its limit is the terminal core's
  // (terminal_core_test.cpp); here the Windows stream's lines reach it.
  const std::string longest(4096, 'x');
  PipedStreams streams(longest + "y\r\nnext\r\n" + longest + "y");
  TerminalCore terminal(std::make_unique<WindowsPort>());
  EXPECT_EQ(terminal.readLine(), longest);
  EXPECT_EQ(terminal.readLine(), "next");
  EXPECT_EQ(terminal.readLine(), longest);
  EXPECT_EQ(terminal.readLine(), std::nullopt);
}

TEST(WindowsTerminal, AHugePipedLineIsNotKeptWhileItComes) {
  HANDLE savedInput = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  CreatePipe(&read, &write, nullptr, 1 << 16);
  SetStdHandle(STD_INPUT_HANDLE, read);
  struct Writer {
    HANDLE pipe;
    size_t before;
    size_t grown = 0;
  } writer{write, 0};
  {
    TerminalCore terminal(std::make_unique<WindowsPort>());
    writer.before = memoryInUse();
    // 16 MiB of one line, then the next one; what the reader holds is looked
    // at just before the first line ends.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* context) -> DWORD {
          Writer& w = *static_cast<Writer*>(context);
          std::string chunk(1 << 16, 'x');
          DWORD written = 0;
          for (int i = 0; i < 256; ++i) {
            WriteFile(w.pipe, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr);
          }
          size_t now = memoryInUse();
          w.grown = now > w.before ? now - w.before : 0;
          WriteFile(w.pipe, "\nnext\n", 6, &written, nullptr);
          CloseHandle(w.pipe);
          return 0;
        },
        &writer, 0, nullptr);
    EXPECT_EQ(terminal.readLine(), std::string(4096, 'x'));
    EXPECT_EQ(terminal.readLine(), "next");
    EXPECT_EQ(terminal.readLine(), std::nullopt);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  EXPECT_LT(writer.grown, size_t{8} << 20);
  SetStdHandle(STD_INPUT_HANDLE, savedInput);
  CloseHandle(read);
}

TEST(WindowsTerminal, PipedOutputIsTheGameBytesWithTheFullResetForAClear) {
  PipedStreams streams("");
  TerminalCore terminal(std::make_unique<WindowsPort>());
  terminal.clear();
  terminal.write("abc\n");
  EXPECT_EQ(streams.shown(), "");  // nothing goes out before the next read or flush
  EXPECT_EQ(terminal.readKey(), std::nullopt);
  EXPECT_EQ(streams.shown(),
            "\x1b"
            "cabc\n");
  terminal.restore();
  terminal.write("bye\n");
  terminal.flush();
  EXPECT_EQ(streams.shown(), "bye\n");
}

TEST(WindowsTerminal, AControlEventEndsAReadThatWaitsOnAPipe) {
  for (DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT}) {
    SCOPED_TRACE(event);
    HANDLE savedInput = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE read = nullptr;
    HANDLE write = nullptr;  // kept open: the read waits for ever
    CreatePipe(&read, &write, nullptr, 0);
    SetStdHandle(STD_INPUT_HANDLE, read);
    {
      TerminalCore terminal(std::make_unique<WindowsPort>());
      // The system calls the handler on a thread of its own; the one for
      // closing the window waits there until the process ends.
      HANDLE system = CreateThread(
          nullptr, 0,
          [](void* type) -> DWORD {
            Sleep(100);
            return WindowsPort::onControl(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(type)));
          },
          reinterpret_cast<void*>(static_cast<UINT_PTR>(event)), 0, nullptr);
      EXPECT_EQ(terminal.readKey(), std::nullopt);
      EXPECT_TRUE(terminal.quitCame());
      EXPECT_EQ(terminal.readLine(), std::nullopt);
      if (event != CTRL_CLOSE_EVENT) {
        EXPECT_EQ(WaitForSingleObject(system, 5000),
                  WAIT_OBJECT_0);  // handled: the process lives on
      }
      CloseHandle(system);
    }
    SetStdHandle(STD_INPUT_HANDLE, savedInput);
    CloseHandle(write);
    CloseHandle(read);
  }
}
