// The layers of the game, checked on every #include under src/: a file may
// include its own layer and the layers below it (the table below, which is
// CONTRIBUTING.md's), and only platform/ and the program's own files at the
// top of src/ (main.cpp, the command line) may include the operating system's
// headers.
// Support headers from tests/support are followed into: a model test that
// includes the game's harness is a model file that includes the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"text", {}},
    {"model", {"text"}},
    {"content", {"model", "text"}},
    {"console", {"model", "text"}},
    {"save", {"model", "text"}},
    {"game", {"content", "console", "save", "model", "text"}},
    {"platform", {"console", "save", "text"}},
    {"", {"text", "model", "content", "console", "save", "game", "platform"}},  // main.cpp
};

// Headers that belong to the operating system, the C library's I/O calls
// below the standard streams, or a platform's own API.
bool isSystemHeader(const std::string& header) {
  static const std::set<std::string> kHeaders = {
      "unistd.h", "fcntl.h",   "termios.h", "pwd.h",      "poll.h",
      "pty.h",    "utmp.h",    "iconv.h",   "langinfo.h", "dirent.h",
      "signal.h", "windows.h", "io.h",      "conio.h",    "emscripten.h"};
  return kHeaders.contains(header) || header.starts_with("sys/") ||
         header.starts_with("emscripten/");
}

struct Violation {
  std::string where;  // file:line
  std::string what;
};

struct Include {
  int line;
  bool angled;
  std::string header;
};

std::vector<Include> includesOf(std::istream& source) {
  std::vector<Include> includes;
  std::string text;
  for (int line = 1; std::getline(source, text); ++line) {
    size_t hash = text.find_first_not_of(" \t");
    if (hash == std::string::npos || text[hash] != '#') continue;
    size_t word = text.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || text.compare(word, 7, "include") != 0) continue;
    size_t open = text.find_first_of("\"<", word + 7);
    if (open == std::string::npos) continue;
    size_t close = text.find(text[open] == '"' ? '"' : '>', open + 1);
    if (close == std::string::npos) continue;
    includes.push_back({line, text[open] == '<', text.substr(open + 1, close - open - 1)});
  }
  return includes;
}

class LayerCheck {
 public:
  explicit LayerCheck(fs::path root) : root_(std::move(root)) {}

  // Checks one file of `layer` (its name under the root, for the messages).
  void check(const std::string& name, std::istream& source, const std::string& layer) {
    for (const Include& include : includesOf(source)) {
      std::string where = name + ":" + std::to_string(include.line);
      if (include.angled) {
        if (isSystemHeader(include.header) && layer != "platform" && layer != "") {
          violations.push_back({where, layer + " may not include <" + include.header +
                                           ">: operating-system calls live in platform/"});
        }
        continue;
      }
      size_t slash = include.header.find('/');
      if (slash == std::string::npos) continue;  // a header beside the file
      std::string folder = include.header.substr(0, slash);
      if (folder == "support") {
        followSupport(include.header, where, layer);
      } else if (folder != layer && !kMayInclude.at(layer).contains(folder)) {
        violations.push_back(
            {where, (layer.empty() ? "main" : layer) + " may not include " + include.header});
      }
    }
  }

  // Every file under src/, each as a file of the layer its first folder names.
  void checkSources() {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_ / "src")) {
      std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      fs::path relative = fs::relative(entry.path(), root_ / "src");
      std::string layer = relative.has_parent_path() ? relative.begin()->string() : "";
      if (!kMayInclude.contains(layer)) {
        violations.push_back({"src/" + relative.generic_string(), "a folder that is no layer"});
        continue;
      }
      std::ifstream source(entry.path());
      check("src/" + relative.generic_string(), source, layer);
    }
  }

  std::vector<Violation> violations;

 private:
  void followSupport(const std::string& header, const std::string& where,
                     const std::string& layer) {
    if (!followed_.insert(header + "|" + layer).second) return;
    std::ifstream source(root_ / "tests" / header);
    if (!source) return;  // a missing header fails the build already
    size_t before = violations.size();
    check("tests/" + header, source, layer);
    for (size_t i = before; i < violations.size(); ++i) {
      violations[i].what += " (through " + header + ", included at " + where + ")";
    }
  }

  fs::path root_;
  std::set<std::string> followed_;
};

std::vector<Violation> checkText(const std::string& text, const std::string& layer) {
  LayerCheck check(DUQITAN_SOURCE_DIR);
  std::istringstream source(text);
  check.check("file.cpp", source, layer);
  return check.violations;
}

TEST(Layers, EveryIncludeUnderSrcStaysWithinItsLayerAndTheOnesBelow) {
  LayerCheck check(DUQITAN_SOURCE_DIR);
  check.checkSources();
  for (const Violation& v : check.violations) ADD_FAILURE() << v.where << ": " << v.what;
}

TEST(Layers, TheTableAllowsTheLayersBelowAndRefusesTheOnesAbove) {
  struct Case {
    std::string layer;
    std::string include;
    bool allowed;
  };
  const Case cases[] = {
      {"text", "text/width.h", true},
      {"text", "model/person.h", false},
      {"model", "text/utf8.h", true},
      {"model", "game/game.h", false},
      {"model", "console/console.h", false},
      {"content", "model/skill.h", true},
      {"content", "console/colour.h", false},
      {"console", "model/person.h", true},
      {"console", "save/save_file.h", false},
      {"save", "text/gbk_codec.h", true},
      {"save", "content/world.h", false},
      {"game", "content/world.h", true},
      {"game", "platform/posix_terminal.h", false},
      {"platform", "console/terminal.h", true},
      {"platform", "save/save_store.h", true},
      {"platform", "game/game.h", false},
      {"platform", "model/person.h", false},
      {"", "platform/posix/posix_terminal.h", true},
      {"", "game/game.h", true},
  };
  for (const Case& c : cases) {
    std::vector<Violation> found = checkText("#include \"" + c.include + "\"\n", c.layer);
    EXPECT_EQ(found.empty(), c.allowed) << c.layer << " including " << c.include;
  }
}

TEST(Layers, AViolationNamesTheFileAndTheLine) {
  std::vector<Violation> found = checkText(
      "#pragma once\n\n#include <string>\n#include \"text/width.h\"\n  #  include "
      "\"game/game.h\"\n",
      "model");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].where, "file.cpp:5");
  EXPECT_EQ(found[0].what, "model may not include game/game.h");
}

TEST(Layers, OperatingSystemHeadersBelongToPlatformAndMainOnly) {
  struct Case {
    std::string layer;
    std::string header;
    bool allowed;
  };
  const Case cases[] = {
      {"save", "unistd.h", false},       {"save", "sys/stat.h", false},
      {"game", "termios.h", false},      {"console", "pwd.h", false},
      {"text", "iconv.h", false},        {"save", "cstdio", true},
      {"game", "ctime", true},           {"platform", "unistd.h", true},
      {"platform", "sys/ioctl.h", true}, {"", "unistd.h", true},
  };
  for (const Case& c : cases) {
    std::vector<Violation> found = checkText("#include <" + c.header + ">\n", c.layer);
    EXPECT_EQ(found.empty(), c.allowed) << c.layer << " including <" << c.header << ">";
  }
}

TEST(Layers, SupportHeadersAreCheckedAsPartOfTheTestThatIncludesThem) {
  // The game's harness brings the game: a model test may not use it, a game test may.
  EXPECT_FALSE(checkText("#include \"support/game_harness.h\"\n", "model").empty());
  EXPECT_TRUE(checkText("#include \"support/game_harness.h\"\n", "game").empty());
  EXPECT_TRUE(checkText("#include \"support/colour_pieces.h\"\n", "model").empty());
}

// game/ decides and console/ draws: what the player reads is written in
// console/ (and the content's tables), and game/ shows it. A text in game/ is
// a string literal holding a character other than ASCII, outside comments.
// The fight log's words are the log's own lines, kept and written as the
// events happen (fight_log.cpp), which the log's screen shows as they are.
std::vector<Violation> screenTextIn(const std::string& where, std::istream& source) {
  std::vector<Violation> found;
  std::string text;
  for (int line = 1; std::getline(source, text); ++line) {
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (!inString && c == '/' && i + 1 < text.size() && text[i + 1] == '/') break;
      if (!inString && c == '\'' && i + 2 < text.size()) {
        i += text[i + 1] == '\\' ? 3 : 2;  // a character: '"', '\\'
        continue;
      }
      if (c == '"') {
        inString = !inString;
      } else if (inString && c == '\\') {
        ++i;
      } else if (inString && static_cast<unsigned char>(c) >= 0x80) {
        found.push_back({where + ":" + std::to_string(line), "screen text in game/"});
        break;
      }
    }
  }
  return found;
}

TEST(Layers, TheGameHoldsNoScreenText) {
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(DUQITAN_SOURCE_DIR) / "src" / "game")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("_test.cpp") || name == "fight_log.cpp") continue;
    std::ifstream source(entry.path());
    for (const Violation& v : screenTextIn("src/game/" + name, source)) {
      ADD_FAILURE() << v.where << ": " << v.what;
    }
  }
}

TEST(Layers, ScreenTextIsAStringOfTheGamesWordsOutsideAComment) {
  struct Case {
    std::string line;
    bool found;
  };
  const Case cases[] = {
      {"console.show(\"使用成功\\n\");", true},
      {"out += \"\\\"\" + std::string(\"金币\");", true},
      {"console.show(kItemUsed);  // \"使用成功\"", false},
      {"// the \"3.查看装备\" key", false},
      {"if (key == '\"') name = \"0\";", false},
      {"char quote = '\\\\'; auto s = \"ab\";", false},
  };
  for (const Case& c : cases) {
    std::istringstream source(c.line);
    EXPECT_EQ(!screenTextIn("file.cpp", source).empty(), c.found) << c.line;
  }
}

}  // namespace
