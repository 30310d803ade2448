/*
 * Checks how piped input is split into lines, whatever the size of the pieces it comes in. A
 * helper plays the pipe, and a table of line ends and lengths around the 4096-byte limit goes
 * through it. The remaining tests call the taker directly, to see the position it leaves and
 * whether a line has begun.
 */
#include "platform/piped_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Every line of `input`, handed over `piece` bytes at a time as a pipe would;
// the last one without its end once the input ends, if anything came for it.
std::vector<std::string> linesOf(std::string_view input, size_t piece) {
  std::vector<std::string> lines;
  PipedLine line;
  for (size_t from = 0; from < input.size(); from += piece) {
    std::string_view chunk = input.substr(from, piece);
    size_t position = 0;
    // One chunk can hold several line ends, and each call stops after the first it meets; a line
    // without its end stays in the taker for the next chunk.
    while (position < chunk.size()) {
      if (line.take(chunk, position)) lines.push_back(line.finish());
    }
  }
  if (line.begun()) lines.push_back(line.finish());
  return lines;
}

}  // namespace

TEST(PipedLine, ALineIsCutAtTheLongestLineAndACrBeforeItsEndDropped) {
  const std::string longest(4096, 'x');
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> lines;
  } cases[] = {
      {"LF", "abc\ndef\n", {"abc", "def"}},
      {"CR LF", "abc\r\ndef\r\n", {"abc", "def"}},
      {"an empty line in CR LF", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"a CR inside a line stays", "a\rb\n", {"a\rb"}},
      {"two CRs: only the last goes", "ab\r\r\n", {"ab\r"}},
      {"the last line without its end", "abc\ndef", {"abc", "def"}},
      {"the last line with a CR and no LF", "abc\r", {"abc"}},
      {"4,096 bytes", longest + "\nnext\n", {longest, "next"}},
      {"4,097 bytes", longest + "y\nnext\n", {longest, "next"}},
      {"4,096 bytes and a CR", longest + "\r\nnext\n", {longest, "next"}},
      {"4,095 bytes and a CR", longest.substr(1) + "\r\nnext\n", {longest.substr(1), "next"}},
      {"a CR inside, at the 4,096th byte",
       longest.substr(1) + "\ry\nnext\n",
       {longest.substr(1) + "\r", "next"}},
      {"4,097 bytes, the last line of the input", "next\n" + longest + "y", {"next", longest}},
  };
  // In pieces of 1 the CR and its LF come in separate chunks, and in pieces of 4096 the longest
  // line fills the first chunk with its end in the next; the last size hands over the input at
  // once.
  for (const auto& c : cases) {
    for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}, c.input.size()}) {
      SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(piece));
      EXPECT_EQ(linesOf(c.input, piece), c.lines);
    }
  }
}

TEST(PipedLine, NothingAfterTheLastLineEndIsNoLine) {
  PipedLine line;
  size_t position = 0;
  EXPECT_FALSE(line.take("", position));
  EXPECT_FALSE(line.begun());
  // The line end alone begins a line, an empty one; finishing it resets the taker.
  EXPECT_TRUE(line.take("\n", position));
  EXPECT_EQ(line.finish(), "");
  EXPECT_FALSE(line.begun());
}

TEST(PipedLine, AHugeLineKeepsOnlyWhatALineCanHold) {
  PipedLine line;
  std::string chunk(1 << 20, 'x');
  for (int i = 0; i < 8; ++i) {
    size_t position = 0;
    EXPECT_FALSE(line.take(chunk, position));
    // The position passes all of the chunk, even the bytes that are not kept.
    EXPECT_EQ(position, chunk.size());
  }
  size_t position = 0;
  EXPECT_TRUE(line.take("y\nrest", position));
  // Just past the LF, so "rest" is left for the next line.
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(line.finish(), std::string(4096, 'x'));
}
