/*
 * Plays both copies of the game inside one process: two locks on one path exclude each other, and
 * the path can be locked again after both objects are gone.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

// In a folder named in Chinese, as the folder of a Chinese user name is.
TEST(InstanceLock, ASecondCopyFindsTheLockHeldUntilTheFirstLetsGo) {
  std::filesystem::path name(u8"存档-");
  name += std::to_string(std::random_device{}());
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::filesystem::path path = folder / "vey.lock";
  {
    // The inner scope destroys both locks before the path is tried again.
    InstanceLock first(path);
    EXPECT_EQ(first.state(), InstanceLock::State::kHeld);
    InstanceLock second(path);
    EXPECT_EQ(second.state(), InstanceLock::State::kHeldElsewhere);
  }
  {
    InstanceLock again(path);
    EXPECT_EQ(again.state(), InstanceLock::State::kHeld);
  }
  std::filesystem::remove_all(folder);
}
