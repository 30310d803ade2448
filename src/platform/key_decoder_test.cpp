#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/terminal.h"

namespace {

std::vector<int> keysOf(KeyDecoder& decoder) {
  std::vector<int> keys;
  while (std::optional<int> key = decoder.next()) keys.push_back(*key);
  return keys;
}

struct Case {
  std::string_view bytes;
  bool timeoutAfter;  // no more bytes came after these
  std::vector<int> keys;
};

void expectCases(Codeset codeset, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    KeyDecoder decoder(codeset);
    decoder.feed(c.bytes);
    if (c.timeoutAfter) decoder.timeoutElapsed();
    EXPECT_EQ(keysOf(decoder), c.keys) << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

constexpr int kLead = kKeyLead;
constexpr int kEsc = 27;

TEST(KeyDecoder, CursorAndEditingKeysBecomeTheLeadCodeAndALetter) {
  const std::vector<Case> utf8Cases = {
      {.bytes = "\x1b[A", .timeoutAfter = false, .keys = {kLead, 'H'}},
      {.bytes = "\x1b[B", .timeoutAfter = false, .keys = {kLead, 'P'}},
      {.bytes = "\x1b[C", .timeoutAfter = false, .keys = {kLead, 'M'}},
      {.bytes = "\x1b[D", .timeoutAfter = false, .keys = {kLead, 'K'}},
      {.bytes = "\x1b[H", .timeoutAfter = false, .keys = {kLead, 'G'}},
      {.bytes = "\x1b[F", .timeoutAfter = false, .keys = {kLead, 'O'}},
      {.bytes = "\x1bOA", .timeoutAfter = false, .keys = {kLead, 'H'}},
      {.bytes = "\x1bOB", .timeoutAfter = false, .keys = {kLead, 'P'}},
      {.bytes = "\x1bOC", .timeoutAfter = false, .keys = {kLead, 'M'}},
      {.bytes = "\x1bOD", .timeoutAfter = false, .keys = {kLead, 'K'}},
      {.bytes = "\x1bOH", .timeoutAfter = false, .keys = {kLead, 'G'}},
      {.bytes = "\x1bOF", .timeoutAfter = false, .keys = {kLead, 'O'}},
      {.bytes = "\x1b[1~", .timeoutAfter = false, .keys = {kLead, 'G'}},
      {.bytes = "\x1b[2~", .timeoutAfter = false, .keys = {kLead, 'R'}},
      {.bytes = "\x1b[3~", .timeoutAfter = false, .keys = {kLead, 'S'}},
      {.bytes = "\x1b[4~", .timeoutAfter = false, .keys = {kLead, 'O'}},
      {.bytes = "\x1b[5~", .timeoutAfter = false, .keys = {kLead, 'I'}},
      {.bytes = "\x1b[6~", .timeoutAfter = false, .keys = {kLead, 'Q'}},
      {.bytes = "\x1b[7~", .timeoutAfter = false, .keys = {kLead, 'G'}},
      {.bytes = "\x1b[8~", .timeoutAfter = false, .keys = {kLead, 'O'}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, ModifiedKeysDecodeAsTheKeyItself) {
  const std::vector<Case> utf8Cases = {
      {.bytes = "\x1b[1;5C", .timeoutAfter = false, .keys = {kLead, 'M'}},
      {.bytes = "\x1b[1;2A", .timeoutAfter = false, .keys = {kLead, 'H'}},
      {.bytes = "\x1b[3;5~", .timeoutAfter = false, .keys = {kLead, 'S'}},
      {.bytes = "\x1bO5D", .timeoutAfter = false, .keys = {kLead, 'K'}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  const std::vector<Case> utf8Cases = {
      {.bytes = "\x1b[15~x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[Zx", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1bOPx", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[[Ax", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[<0;3;4Mx", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[?1;2cx", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[24;80Rx", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[1;", .timeoutAfter = true, .keys = {}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, EscapeStaysOneKeyWhenNothingFollowsInTime) {
  const std::vector<Case> utf8Cases = {
      {.bytes = "\x1b", .timeoutAfter = true, .keys = {kEsc}},
      {.bytes = "\x1b", .timeoutAfter = false, .keys = {}},
      {.bytes = "\x1b\x1b", .timeoutAfter = true, .keys = {kEsc, kEsc}},
      {.bytes = "\x1bx", .timeoutAfter = false, .keys = {kEsc, 'x'}},
      {.bytes = "\x1b[", .timeoutAfter = true, .keys = {kEsc, '['}},
      {.bytes = "\x1bO", .timeoutAfter = true, .keys = {kEsc, 'O'}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, PlainBytesAreKeysAsTheyAre) {
  const std::vector<Case> utf8Cases = {
      {.bytes = "aZ1 ", .timeoutAfter = false, .keys = {'a', 'Z', '1', ' '}},
      {.bytes = "\n\x03\x7f", .timeoutAfter = false, .keys = {'\n', 3, 127}},
      {.bytes = "\x1b[1\x03", .timeoutAfter = false, .keys = {3}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, AMultiByteCharacterIsOneKeyPressItsFirstByte) {
  const std::vector<Case> utf8Cases = {
      {.bytes = "中a", .timeoutAfter = false, .keys = {0xE4, 'a'}},
      {.bytes = "é", .timeoutAfter = false, .keys = {0xC3}},
      {.bytes = "😀", .timeoutAfter = false, .keys = {0xF0}},
      {.bytes = "\xE4\xB8", .timeoutAfter = true, .keys = {0xE4}},
      {.bytes = "\xE4\xB8", .timeoutAfter = false, .keys = {}},
      {.bytes = "\xE4q", .timeoutAfter = false, .keys = {0xE4, 'q'}},
      {.bytes = "\x80\xFF", .timeoutAfter = false, .keys = {0x80, 0xFF}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
  const std::vector<Case> gbkCases = {
      {.bytes = "\xD6\xD0q", .timeoutAfter = false, .keys = {0xD6, 'q'}},
      {.bytes = "\xA1\xAD", .timeoutAfter = false, .keys = {0xA1}},
      {.bytes = "\xD6", .timeoutAfter = true, .keys = {0xD6}},
      {.bytes = "\xD6\x1b[A", .timeoutAfter = false, .keys = {0xD6, kLead, 'H'}},
  };
  expectCases(Codeset::kGbk, gbkCases);
  const std::vector<Case> gb18030Cases = {
      {.bytes = "\x81\x30\x81\x30z", .timeoutAfter = false, .keys = {0x81, 'z'}},
  };
  expectCases(Codeset::kGb18030, gb18030Cases);
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsStillOneKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b[");
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.feed("6");
  decoder.feed("~");
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(keysOf(decoder), (std::vector<int>{kLead, 'Q'}));
}

TEST(KeyDecoder, ResetForgetsWhatWasNotTaken) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[");
  decoder.reset();
  EXPECT_FALSE(decoder.waiting());
  decoder.feed("A");
  EXPECT_EQ(keysOf(decoder), (std::vector<int>{'A'}));
}

}  // namespace
