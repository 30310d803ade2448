/*
 * Puts an obstacle where the lock file should go, constructs an InstanceLock on that path and
 * checks that it reports kUnavailable. Where the wording matters, the path lies in a temporary
 * folder, so the reason can be compared with the path in it.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Owns a fresh folder and removes it with its contents at the end of the scope. mkdtemp writes the
// final name over the X's, so the pattern must be a writable array.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char pattern[] = "/tmp/duqitan-lock-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(InstanceLock, NoPlaceForTheFileLeavesTheGameUnguarded) {
  // /dev/null is not a folder, so nothing can be created below it, not even by root.
  InstanceLock lock("/dev/null/duqitan/vey.lock");
  EXPECT_EQ(lock.state(), InstanceLock::State::kUnavailable);
}

TEST(InstanceLock, ALockThatCannotBeTakenSaysWhyAndTouchesNothing) {
  struct Case {
    std::string what;
    std::string reason;
    void (*make)(const std::string& lock, const std::string& folder);
  };
  const Case cases[] = {
      {"a link to where no file is", "is a symbolic link",
       [](const std::string& lock, const std::string& folder) {
         ASSERT_EQ(::symlink((folder + "/target").c_str(), lock.c_str()), 0);
       }},
      {"a folder", "Is a directory",
       [](const std::string& lock, const std::string&) {
         ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
       }},
      {"a FIFO", "is not a regular file",
       [](const std::string& lock, const std::string&) {
         ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
       }},
      {"a missing folder", "No such file or directory",
       [](const std::string&, const std::string& folder) { std::filesystem::remove_all(folder); }},
  };
  for (const Case& c : cases) {
    // New for each case, so no obstacle is left for the next. remove_all does not mind that the
    // last case has already deleted the folder.
    TemporaryFolder folder;
    std::string path = folder.path() + "/vey.lock";
    c.make(path, folder.path());
    InstanceLock lock(path);
    EXPECT_EQ(lock.state(), InstanceLock::State::kUnavailable) << c.what;
    EXPECT_EQ(lock.reason(), path + "：" + c.reason) << c.what;
    // Opening through the link with O_CREAT would have created the target.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/target")) << c.what;
  }
}

}  // namespace

namespace {

TEST(InstanceLock, TheReasonNamesTheFileInTheTerminalsBytes) {
  TemporaryFolder folder;
  // A folder in the lock's place, named 锁 as a GBK system names it.
  std::string path = folder.path() + "/\xCB\xF8";
  std::filesystem::create_directory(path);
  InstanceLock lock(path, Codeset::kGbk);
  ASSERT_EQ(lock.state(), InstanceLock::State::kUnavailable);
  const TerminalEncoding gbk(Codeset::kGbk);
  // Encoded for a GBK terminal, the reason must give back the path's own bytes, CB F8 included.
  EXPECT_TRUE(gbk.encode(lock.reason()).starts_with(path + gbk.encode("："))) << lock.reason();
}

}  // namespace
