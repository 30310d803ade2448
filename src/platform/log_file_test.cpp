#include "platform/log_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed again.
struct Folder {
  Folder() {
    // The object's address and the test's name together keep folders apart; whatever an earlier
    // run left under the same name is removed first.
    path = fs::temp_directory_path() /
           ("duqitan_log_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

std::string contents(const fs::path& path) {
  // Binary, so that line ends are compared as they are on disk.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFile, EachLineIsInTheFileTheMomentItHappens) {
  Folder folder;
  const fs::path path = folder.path / "fight.log";
  LogFile log(path.string());
  EXPECT_EQ(log.failure(), "");
  log.event("猪八戒在高老庄挑战辟尘大王");
  // Read while the log is still open: nothing may wait in a buffer.
  EXPECT_EQ(contents(path), "猪八戒在高老庄挑战辟尘大王\n");
  log.event("猪八戒退出了战斗");
  EXPECT_EQ(contents(path), "猪八戒在高老庄挑战辟尘大王\n猪八戒退出了战斗\n");
}

TEST(LogFile, AppendsToWhatTheFileHolds) {
  Folder folder;
  const fs::path path = folder.path / "log";
  std::ofstream(path, std::ios::binary) << "上一局\n";
  {
    LogFile log(path.string());
    log.event("这一局");
  }
  EXPECT_EQ(contents(path), "上一局\n这一局\n");
}

// What may wait bounds only what waits behind another line: a line that
// nothing waits before goes out whole, however much longer it is.
TEST(LineFile, ALineLongerThanWhatMayWaitGoesOutWholeWhenNothingWaits) {
  Folder folder;
  const fs::path path = folder.path / "run.cast";
  const std::string longLine(64, 'x');
  {
    LineFile file(path.string(), "recording file", false, 8);
    file.line(longLine);
    file.line(longLine);
    file.finish();
    EXPECT_EQ(file.failure(), "");
  }
  EXPECT_EQ(contents(path), longLine + "\n" + longLine + "\n");
}

TEST(LogFile, AFileThatCannotBeOpenedSaysWhichAndWhy) {
  Folder folder;
  struct Case {
    fs::path path;
    std::string why;
  };
  // Appending makes a missing file but not a missing folder, so the first path fails; the second
  // is itself a folder.
  const Case cases[] = {
      {folder.path / "missing" / "log", "No such file or directory"},
#ifndef _WIN32
      {folder.path, "Is a directory"},
#endif
  };
  for (const Case& c : cases) {
    LogFile log(c.path.string());
    EXPECT_EQ(log.failure(), "cannot open the log file '" + c.path.string() + "': " + c.why);
    log.event("无处可写");  // and nothing breaks
  }
}

TEST(LogFile, AFailedWriteIsKeptToBeToldAndNothingMoreIsTried) {
  // This device opens normally and refuses each write with ENOSPC, so the failure comes from the
  // first line and not from the opening.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  LogFile log("/dev/full");
  EXPECT_EQ(log.failure(), "");
  log.event("写不进去");
  EXPECT_EQ(log.failure(), "cannot write to the log file '/dev/full': No space left on device");
  log.event("也写不进去");
  EXPECT_EQ(log.failure(), "cannot write to the log file '/dev/full': No space left on device");
}

}  // namespace
