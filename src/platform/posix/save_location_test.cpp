/*
 * Checks where the save lies for a given environment, and how its path turns into text the player
 * can read. Each test runs a table of cases through one loop; the first changes the process's own
 * environment as it goes and puts it back at the end.
 */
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
  // With HOME unset or empty the account's entry decides, so the expected path is built from
  // whoever runs the test.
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
  // Copies, as the pointers from getenv may not outlive the setenv calls below; an empty optional
  // means the variable was unset and is unset again.
  std::optional<std::string> oldXdg, oldHome;
  if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
  if (const char* v = std::getenv("HOME")) oldHome = v;
  auto set = [](const char* name, const char* value) {
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdgDataHome);
    set("HOME", c.home);
    // EXPECT, not ASSERT: a failed case must not return before the environment is put back.
    EXPECT_EQ(saveLocation(), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "unset") << " " << (c.home ? c.home : "unset");
  }
  set("XDG_DATA_HOME", oldXdg ? oldXdg->c_str() : nullptr);
  set("HOME", oldHome ? oldHome->c_str() : nullptr);
}

TEST(ShownPath, ANameComesOutOnTheTerminalAsTheBytesTheSystemGave) {
  struct Case {
    std::string_view name;  // as the system gives it
    Codeset codeset;
    std::string_view text;  // as the game holds it
  };
  const Case cases[] = {
      // 存档 in GBK, then a name with trail bytes that are ASCII letters and
      // signs on their own (丂 is 81 40, 乗 is 81 5C).
      {"/home/\xB4\xE6\xB5\xB5/duqitan/vey.dat", Codeset::kGbk, "/home/存档/duqitan/vey.dat"},
      {"/tmp/\x9B\xCF\x81\x40\x81\x5C/vey.dat", Codeset::kGbk, "/tmp/浵丂乗/vey.dat"},
      {"/home/\xB4\xE6\xB5\xB5/vey.dat", Codeset::kGb18030, "/home/存档/vey.dat"},
      {"/home/存档/duqitan/vey.dat", Codeset::kUtf8, "/home/存档/duqitan/vey.dat"},
      {"/home/a b/vey.dat", Codeset::kUtf8, "/home/a b/vey.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = shownPath(std::string(c.name), c.codeset);
    EXPECT_EQ(text, c.text);
    // The way back must give the system's own bytes: for GBK, 存档 goes out as B4 E6 B5 B5, not as
    // UTF-8.
    EXPECT_EQ(TerminalEncoding(c.codeset).encode(text), c.name);
  }
}
