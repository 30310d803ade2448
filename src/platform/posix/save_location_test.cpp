#include "platform/save_location.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

TEST(SaveLocation, TheDataFolderComesFromXdgThenHomeThenTheAccount) {
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const std::string accountHome = account->pw_dir;
  struct Case {
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/data", "/home/wukong", "/srv/data/duqitan/vey.dat"},
      {"/srv/data", nullptr, "/srv/data/duqitan/vey.dat"},
      {"", "/home/wukong", "/home/wukong/.local/share/duqitan/vey.dat"},
      {"relative/data", "/home/wukong", "/home/wukong/.local/share/duqitan/vey.dat"},
      {nullptr, "/home/wukong", "/home/wukong/.local/share/duqitan/vey.dat"},
      {nullptr, nullptr, accountHome + "/.local/share/duqitan/vey.dat"},
      {"", "", accountHome + "/.local/share/duqitan/vey.dat"},
  };
  std::optional<std::string> oldXdg, oldHome;
  if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
  if (const char* v = std::getenv("HOME")) oldHome = v;
  auto set = [](const char* name, const char* value) {
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdgDataHome);
    set("HOME", c.home);
    EXPECT_EQ(saveLocation(), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "unset") << " " << (c.home ? c.home : "unset");
  }
  set("XDG_DATA_HOME", oldXdg ? oldXdg->c_str() : nullptr);
  set("HOME", oldHome ? oldHome->c_str() : nullptr);
}
