#include "platform/posix/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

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

TEST(InstanceLock, ASecondCopyFindsTheLockHeldUntilTheFirstLetsGo) {
  TemporaryFolder folder;
  std::string path = folder.path() + "/vey.lock";
  {
    InstanceLock first(path);
    EXPECT_EQ(first.state(), InstanceLock::State::kHeld);
    InstanceLock second(path);
    EXPECT_EQ(second.state(), InstanceLock::State::kHeldElsewhere);
  }
  InstanceLock again(path);
  EXPECT_EQ(again.state(), InstanceLock::State::kHeld);
}

TEST(InstanceLock, MissingFoldersAreCreated) {
  TemporaryFolder folder;
  std::string path = folder.path() + "/share/duqitan/vey.lock";
  InstanceLock lock(path);
  EXPECT_EQ(lock.state(), InstanceLock::State::kHeld);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(InstanceLock, NoPlaceForTheFileLeavesTheGameUnguarded) {
  InstanceLock lock("/dev/null/duqitan/vey.lock");
  EXPECT_EQ(lock.state(), InstanceLock::State::kUnavailable);
}

}  // namespace
