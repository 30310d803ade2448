// The documents beside the game say how many places and guardians it has;
// the tables are what decides, so a place or a guardian added to them fails
// here until every document says the new count.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/bosses.h"
#include "content/world.h"
#include "game/records.h"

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

}  // namespace
