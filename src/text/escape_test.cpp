#include "text/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Escape, EachSequenceEndsAtItsFinalByteOrAfterOneByteMore) {
  struct Case {
    std::string text;
    size_t length;  // 0: the text ends before the sequence does
  };
  const Case cases[] = {
      {"\x1b[0m", 4},
      {"\x1b[1;33mtext", 7},
      {"\x1b[12;5Hx", 7},
      {"\x1b[?1049h", 8},  // private parameters
      {"\x1b[8;24;119t", 11},
      {"\x1b[H\x1b[2J", 3},
      {"\x1b[@", 3},  // the first final byte, 0x40
      {"\x1b[~", 3},  // the last, 0x7E
      {"\x1b[1\x7f"
       "A",
       5},                 // DEL (0x7F) is no final byte
      {"\x1b[1\x1bm", 5},  // nor is an ESC: a garbled sequence still ends at a final byte
      {"\x1b[", 0},
      {"\x1b[12;3", 0},
      {"\x1b", 0},
      {"\x1b"
       "c",
       2},  // the full reset
      {"\x1b"
       "7x",
       2},
      {"\x1b\x1b[A", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapeLength(c.text), c.length) << testing::PrintToString(c.text);
  }
}

}  // namespace
