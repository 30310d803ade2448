// The documents beside the game say how many places and guardians it has,
// and what each screen's keys do; the tables are what decides, so a place,
// a guardian or a key added to them fails here until every document says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen_keys.h"
#include "content/bosses.h"
#include "content/world.h"
#include "game/records.h"
#include "model/hero_names.h"
#include "support/key_names.h"

namespace {

std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(DUQITAN_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every number the text puts before one of the words of `counted` (a whole
// number: the 096 of "4,096 places" is no count of places).
std::vector<int> numbersBefore(const std::string& text, const std::string& counted) {
  std::vector<int> numbers;
  const std::regex count("(?:^|[^0-9,])([0-9]+)[ \\n]*(?:" + counted + ")");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), count);
       match != std::sregex_iterator(); ++match) {
    numbers.push_back(std::stoi((*match)[1]));
  }
  return numbers;
}

struct Counts {
  int places;
  int guardians;
};

Counts tableCounts() {
  const BossRoster roster = buildBosses();
  const WorldMap world = buildWorld(roster);
  return {static_cast<int>(world.places.size()), progressOf(world, roster, {}).guardians};
}

TEST(Documents, SayAsManyPlacesAndGuardiansAsTheTablesHold) {
  const Counts counts = tableCounts();
  struct Case {
    const char* file;
    const char* counted;  // the words a count stands before
    int expected;
  };
  const Case cases[] = {
      {"README.md", "places", counts.places},
      {"README.md", "guardians", counts.guardians},
      {"man/duqitan.6", "places", counts.places},
      {"cmake/deb.cmake", "places", counts.places},
      {"packaging/windows/README.txt.in", "个地点", counts.places},
  };
  for (const Case& c : cases) {
    const std::string text = sourceFile(c.file);
    ASSERT_FALSE(text.empty()) << c.file;
    const std::vector<int> said = numbersBefore(text, c.counted);
    EXPECT_FALSE(said.empty()) << c.file << " says no number of " << c.counted;
    for (int number : said) {
      EXPECT_EQ(number, c.expected) << c.file << ": " << number << " " << c.counted;
    }
  }
}

// A part of a document's key table: the screens its heading names
// ("Progress (战绩), help (游戏说明)": progress and help) and its words.
struct KeyTableRow {
  std::vector<std::string> screens;
  std::string words;
};

std::vector<std::string> screensNamed(std::string heading) {
  heading = std::regex_replace(heading, std::regex(" *\\([^)]*\\)"), "");
  for (char& c : heading) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::string> parts;
  for (size_t at = 0; at <= heading.size();) {
    size_t comma = std::min(heading.find(", ", at), heading.size());
    parts.push_back(heading.substr(at, comma - at));
    at = comma + 2;
  }
  return parts;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The README's table under "### Keys": `1`–`3` reads as 1-3.
std::vector<KeyTableRow> readmeKeyTable() {
  const std::string text = sourceFile("README.md");
  const size_t start = text.find("| Where | Keys |");
  std::vector<KeyTableRow> rows;
  if (start == std::string::npos) return rows;
  std::istringstream lines(text.substr(start, text.find("\n\n", start) - start));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("| ") || line.starts_with("| Where") || line.starts_with("|---"))
      continue;
    const size_t between = line.find(" | ");
    rows.push_back({screensNamed(line.substr(2, between - 2)),
                    replaced(replaced(line.substr(between + 3), "`", ""), "–", "-")});
  }
  return rows;
}

// The man page's KEYS section, a tagged paragraph each: .B 1 reads as 1,
// .BR 1 \(en 3 as 1-3.
std::vector<KeyTableRow> manKeyTable() {
  const std::string text = sourceFile("man/duqitan.6");
  const size_t start = text.find(".SH KEYS\n");
  std::vector<KeyTableRow> rows;
  if (start == std::string::npos) return rows;
  std::istringstream lines(text.substr(start, text.find("\n.SH ", start + 1) - start));
  bool heading = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".TP")) {
      heading = true;
    } else if (heading) {
      rows.push_back({screensNamed(line), ""});
      heading = false;
    } else if (line.starts_with(".PP") || rows.empty()) {
      continue;
    } else if (line.starts_with(".BR ")) {
      rows.back().words += replaced(replaced(line.substr(4), " ", ""), "\\(en", "-") + " ";
    } else if (line.starts_with(".B ")) {
      rows.back().words += line.substr(3) + " ";
    } else {
      rows.back().words += line + " ";
    }
  }
  return rows;
}

void expectEveryScreensKeys(const char* document, const std::vector<KeyTableRow>& table) {
  ASSERT_FALSE(table.empty()) << document << " has no key table";
  for (const ScreenKeys& screen : everyScreensKeys()) {
    for (const std::string& part : screensNamed(std::string(screen.name))) {
      bool found = false;
      for (const KeyTableRow& row : table) {
        if (std::find(row.screens.begin(), row.screens.end(), part) == row.screens.end()) continue;
        found = true;
        for (const KeyWords& key : screen.rows) {
          EXPECT_NE(row.words.find(key.usage), std::string::npos)
              << document << ", " << part << ": no \"" << key.usage << "\" in: " << row.words;
        }
      }
      EXPECT_TRUE(found) << document << " tells nothing of the keys of " << part;
    }
  }
}

// A hero renamed in the tables is renamed in every document that names the four.
TEST(Documents, NameEveryHeroAsTheTablesDo) {
  for (const char* file : {"README.md", "man/duqitan.6", "packaging/windows/README.txt.in"}) {
    const std::string text = sourceFile(file);
    ASSERT_FALSE(text.empty()) << file;
    for (std::string_view hero : kHeroNames) {
      EXPECT_NE(text.find(hero), std::string::npos) << file << " does not name " << hero;
    }
  }
}

TEST(Documents, TellEveryScreensKeysAsTheTablesWordThem) {
  expectEveryScreensKeys("README.md", readmeKeyTable());
  expectEveryScreensKeys("man/duqitan.6", manKeyTable());
}

// A key taken out of a table leaves no trace in the README: every key it
// marks as one (`M`) is a key of the screen the row is about.
TEST(Documents, TheReadmeMarksOnlyKeysTheScreenHas) {
  const std::string text = sourceFile("README.md");
  const size_t start = text.find("| Where | Keys |");
  ASSERT_NE(start, std::string::npos);
  std::istringstream lines(text.substr(start, text.find("\n\n", start) - start));
  const std::vector<ScreenKeys> screens = everyScreensKeys();
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("| ") || line.starts_with("| Where")) continue;
    const std::vector<std::string> named = screensNamed(line.substr(2, line.find(" | ") - 2));
    std::string keys;
    for (const ScreenKeys& screen : screens) {
      for (const std::string& part : screensNamed(std::string(screen.name))) {
        if (std::find(named.begin(), named.end(), part) == named.end()) continue;
        for (const KeyWords& key : screen.rows) keys += key.keys;
      }
    }
    const std::regex marked("`(.)`");
    for (auto match = std::sregex_iterator(line.begin(), line.end(), marked);
         match != std::sregex_iterator(); ++match) {
      EXPECT_NE(keys.find((*match)[1].str()), std::string::npos)
          << "`" << (*match)[1] << "` in: " << line;
    }
  }
}

TEST(Documents, TheWindowsReadmeNamesTheExtraKeysTheFlagsAndTheBackup) {
  const std::string text = sourceFile("packaging/windows/README.txt.in");
  for (const char* words : {"L 战斗记录", "J 战绩", "? 说明", "--log 文件名", "--record 文件名",
                            "--restore-backup", "vey.dat.bak"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words;
  }
}

// A fresh container's root shell has no sudo: an install line says who runs
// it instead of starting with it.
TEST(Documents, TheReadmesInstallLinesAreForRootOrSudoAndMakeSaysItsJobs) {
  const std::string text = sourceFile("README.md");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.starts_with("sudo ")) << line;
    EXPECT_EQ(line.find("`sudo "), std::string::npos) << line;
    if (line.starts_with("apt ") || line.starts_with("apt-get ")) {
      const size_t at = text.find(line);
      const size_t said = text.rfind("as root, or with sudo", at + line.size());
      EXPECT_TRUE(said != std::string::npos && at - std::min(at, said) < 80) << line;
    }
  }
  EXPECT_NE(text.find("`JOBS=N` (`make play JOBS=2`)"), std::string::npos);
}

// The Windows README's key lines, in Chinese, name every key of the screens
// they tell, under their own headings.
TEST(Documents, TheWindowsReadmeNamesEveryKeyOfTheScreensItTells) {
  const std::string text = sourceFile("packaging/windows/README.txt.in");
  const size_t start = text.find("\n按键（");
  ASSERT_NE(start, std::string::npos);
  std::istringstream lines(text.substr(start + 1, text.find("\n\n", start) - start - 1));
  std::vector<std::pair<std::string, std::string>> rows;  // heading, words
  std::string line;
  std::getline(lines, line);  // the heading of the section
  while (std::getline(lines, line)) {
    const size_t words = line.find_first_not_of(' ');
    const size_t gap = line.find("  ", 2);
    if (words == 2 && gap != std::string::npos) {
      rows.push_back({line.substr(2, gap - 2), line.substr(gap)});
    } else if (!rows.empty()) {
      rows.back().second += line;
    }
  }
  const std::pair<const char*, const char*> told[] = {
      {"标题画面", "title"}, {"选择英雄", "hero choice"},     {"探索", "exploring"},
      {"战斗", "fighting"},  {"移动（路线图）", "route map"}, {"移动（方格图）", "grid map"},
      {"商店", "shop"},
  };
  const std::vector<ScreenKeys> screens = everyScreensKeys();
  for (const auto& [heading, name] : told) {
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == heading; });
    ASSERT_NE(row, rows.end()) << heading;
    auto screen = std::find_if(screens.begin(), screens.end(),
                               [&](const ScreenKeys& s) { return s.name == name; });
    ASSERT_NE(screen, screens.end()) << name;
    for (const KeyWords& key : screen->rows) {
      for (char c : key.keys) {
        EXPECT_TRUE(namesKey(row->second, c, key.keys)) << heading << " has no '" << c << "'";
      }
    }
  }
}

// The game is its own: no document or comment speaks of it as a second go at
// another program. Words that would (an "older game", one that "runs there
// again"), in every file of the sources, the page, the packaging and the
// documents; this file, which names them, aside.
TEST(Documents, NoFileSpeaksOfAnotherVersionOfTheGame) {
  const std::vector<std::string> words = {"original game",
                                          "original version",
                                          "original program",
                                          "older game",
                                          "older version",
                                          "earlier game",
                                          "earlier version",
                                          "runs there again",
                                          "written for the windows",
                                          "remake",
                                          "原版",
                                          "旧版",
                                          "原作"};
  namespace fs = std::filesystem;
  const fs::path root(DUQITAN_SOURCE_DIR);
  std::vector<fs::path> files = {root / "README.md", root / "CONTRIBUTING.md", root / "Makefile",
                                 root / "CMakeLists.txt"};
  for (const char* folder : {"src", "web", "packaging", "man", "cmake", "tests", "bench", "fuzz"}) {
    for (auto it = fs::recursive_directory_iterator(root / folder);
         it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "node_modules")
        it.disable_recursion_pending();
      if (it->is_regular_file() && it->path().filename() != "docs_test.cpp")
        files.push_back(it->path());
    }
  }
  ASSERT_GT(files.size(), 100u);
  for (const fs::path& file : files) {
    std::string text = sourceFile(fs::relative(file, root).string());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string& word : words) {
      EXPECT_EQ(text.find(word), std::string::npos)
          << fs::relative(file, root).string() << " speaks of \"" << word << "\"";
    }
  }
}

// The page's touch keys are a player's only keys on a phone: each key of every
// screen has its button (the space bar as 空格).
TEST(Documents, ThePagesTouchKeysHaveEveryKeyOfTheScreens) {
  const std::string script = sourceFile("web/touch_keys.js");
  ASSERT_FALSE(script.empty());
  for (const ScreenKeys& screen : everyScreensKeys()) {
    for (const KeyWords& key : screen.rows) {
      for (char c : key.keys) {
        const std::string button = c == ' ' ? "['空格', ' '" : "['" + std::string(1, c) + "'";
        EXPECT_NE(script.find(button), std::string::npos)
            << screen.name << ": no touch key for '" << c << "'";
      }
    }
  }
}

}  // namespace
