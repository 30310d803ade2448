#include "platform/recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A name of its own in GoogleTest's temporary folder (the same test may run
// in another build at once); the file is removed again.
struct TempFile {
  fs::path path = fs::path(::testing::TempDir()) /
                  (std::string("duqitan_") + std::to_string(std::random_device()()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cast");
  ~TempFile() { fs::remove(path); }
};

std::vector<std::string> linesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Recording, TheHeaderAndEachEventAreInTheFileTheMomentTheyAreWritten) {
  TempFile file;
  {
    std::ofstream old(file.path);
    old << "an older recording\n";
  }
  Recording recording(file.path.string(), 119, 24);
  EXPECT_EQ(recording.failure(), "");
  recording.output("\x1b[H\x1b[2J您的选择：");
  recording.output("");  // nothing written, no event
  recording.output("一\n二\r\n三\r");
  recording.output("\n四");
  // Read while the recording is still open: nothing may wait in a buffer.
  std::vector<std::string> lines = linesOf(file.path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(std::regex_match(
      lines[0], std::regex(R"(\{"version": 2, "width": 119, "height": 24, "timestamp": \d+\})")))
      << lines[0];
  std::regex event(R"(\[(\d+\.\d{6}), "o", (".*")\])");
  std::vector<std::string> texts;
  double last = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(lines[i], parts, event)) << lines[i];
    EXPECT_LE(last, std::stod(parts[1]));
    last = std::stod(parts[1]);
    texts.push_back(parts[2]);
  }
  // A line feed is the CR LF a terminal makes of it, once, across events too.
  EXPECT_EQ(texts, (std::vector<std::string>{R"("\u001b[H\u001b[2J您的选择：")",
                                             R"("一\r\n二\r\n三\r")", R"("\n四")"}));
}

TEST(Recording, AFileThatCannotBeOpenedSaysWhichAndWhy) {
  TempFile file;
  const fs::path path = file.path / "missing" / "run.cast";
  Recording recording(path.string(), 119, 24);
  EXPECT_EQ(
      recording.failure().rfind("cannot open the recording file '" + path.string() + "': ", 0), 0u)
      << recording.failure();
  recording.output("x");  // nothing more is tried
  EXPECT_FALSE(fs::exists(path));
}

TEST(Recording, OneKeptInMemoryHoldsTheHeaderAndTheLatestEventsThatFit) {
  // Each event here is a line of 23 bytes with its LF: [0.000000, "o", "一"]
  auto eventsOf = [](const Recording& recording) {
    std::vector<std::string> lines;
    std::istringstream in(recording.kept());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  Recording exact(119, 24, 46);
  Recording over(119, 24, 45);
  for (Recording* recording : {&exact, &over}) {
    recording->output("一");
    recording->output("二");
    EXPECT_EQ(recording->failure(), "");
  }
  std::vector<std::string> two = eventsOf(exact);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_TRUE(std::regex_match(
      two[0], std::regex(R"(\{"version": 2, "width": 119, "height": 24, "timestamp": \d+\})")))
      << two[0];
  ASSERT_EQ(two[1].size() + 1, 23u) << two[1];
  EXPECT_NE(two[1].find("一"), std::string::npos);
  EXPECT_NE(two[2].find("二"), std::string::npos);
  // One byte short of both: the oldest goes, the header stays.
  std::vector<std::string> one = eventsOf(over);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].substr(0, 12), "{\"version\": ");
  EXPECT_NE(one[1].find("二"), std::string::npos);
}

TEST(Recording, OneLargeEventPushesAsManyOlderOnesOutAsItNeeds) {
  // Each small event is a line of 23 bytes with its LF, the large one of 50:
  // four small ones fill what is kept exactly; the large one then needs the
  // room of three of them.
  Recording recording(119, 24, 4 * 23);
  for (const char* small : {"一", "二", "三", "四"}) recording.output(small);
  recording.output("大大大大大大大大大大");
  std::vector<std::string> lines;
  std::istringstream in(recording.kept());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << recording.kept();
  EXPECT_EQ(lines[0].substr(0, 12), "{\"version\": ");
  EXPECT_NE(lines[1].find("四"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].size() + 1, 50u) << lines[2];
}

TEST(Recording, AnEventsTimeIsInSecondsFromTheRecordingsStart) {
  TempFile file;
  Recording recording(file.path.string(), 119, 24);
  recording.output("一");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  recording.output("二");
  std::vector<std::string> lines = linesOf(file.path);
  ASSERT_EQ(lines.size(), 3u);
  std::vector<double> times;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_search(lines[i], parts, std::regex(R"(^\[(\d+\.\d{6}), )"))) << lines[i];
    times.push_back(std::stod(parts[1]));
  }
  // The first at once; the second 50 ms later, which is 0.05 (not 50, nor a
  // time counted from some other moment).
  EXPECT_LT(times[0], 0.04);
  EXPECT_GE(times[1] - times[0], 0.05);
  EXPECT_LT(times[1], 5.0);
}
