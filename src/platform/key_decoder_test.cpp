/*
 * Feeds byte strings to a decoder and compares the keys, characters or reported column that come
 * out. Most tests are tables run through expectCases, which gives each row a new decoder,
 * optionally reports a pause, and drains the key queue with keysOf. Tests that depend on state
 * carried between calls drive the decoder by hand: split input, an owed position report, a reset,
 * or a switch from reading keys to reading characters. A pause is simulated by calling
 * timeoutElapsed() directly, so no test waits for real time.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/terminal.h"

namespace {

// Empties the queue as it reads, so a second call returns just what was decoded since. Bytes still
// held as an unfinished sequence or character do not show up here.
std::vector<int> keysOf(KeyDecoder& decoder) {
  std::vector<int> keys;
  while (std::optional<int> key = decoder.next()) keys.push_back(*key);
  return keys;
}

struct Case {
  std::string bytes;
  // With false, an unfinished tail stays held and yields nothing: a lone ESC gives no key, while
  // the same byte with true gives 27.
  bool timeoutAfter;  // no more bytes came after these
  std::vector<int> keys;
};

void expectCases(Codeset codeset, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A decoder shared between rows would let the unfinished tail of one row swallow the start of
    // the next.
    KeyDecoder decoder(codeset);
    decoder.feed(c.bytes);
    if (c.timeoutAfter) decoder.timeoutElapsed();
    EXPECT_EQ(keysOf(decoder), c.keys) << "bytes: " << testing::PrintToString(c.bytes);
  }
}

constexpr int kLead = kKeyLead;
constexpr int kEsc = 27;

TEST(KeyDecoder, CursorAndEditingKeysBecomeTheLeadCodeAndALetter) {
  // The final byte picks the letter after ESC [ as well as after ESC O. For the ~ form the number
  // is a one-based index: ESC [ 3 ~ reads the third entry of the table, 'S'.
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
  // The modifier is read past, not reported. For letter keys the final byte alone decides; for ~
  // the number ends at the first ';', so "3;5" counts as 3 and gives 'S'.
  const std::vector<Case> utf8Cases = {
      {.bytes = "\x1b[1;5C", .timeoutAfter = false, .keys = {kLead, 'M'}},
      {.bytes = "\x1b[1;2A", .timeoutAfter = false, .keys = {kLead, 'H'}},
      {.bytes = "\x1b[3;5~", .timeoutAfter = false, .keys = {kLead, 'S'}},
      {.bytes = "\x1bO5D", .timeoutAfter = false, .keys = {kLead, 'K'}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  // The trailing x shows that the decoder is back at plain input and that nothing of the sequence
  // leaked out as typed text. 15 lies beyond the eight ~ entries, and '<' or '?' among the
  // parameters rejects the whole sequence. The last row has more than two bytes held at the pause,
  // so it is dropped instead of being split into keys.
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

TEST(KeyDecoder, ControlStringsAndMouseReportsAreDroppedWhole) {
  // The limit counts ESC and '[' too: 2 + 30 = 32 held bytes still decode, while 2 + 31 = 33
  // exceed it and switch the decoder to skipping up to the final byte.
  const std::string longest = "\x1b[" + std::string(30, '1') + "A";  // 32 bytes before its final
  const std::string tooLong = "\x1b[" + std::string(31, '1') + "A";
  // The first literal is split because a hex escape takes in every hex digit that follows: "\x07b"
  // would be the single byte 0x7B. The two bytes that open a string stay held until another byte
  // arrives, which is why ESC ] and a pause gives two keys, but ESC ] BEL gives none. In the
  // second mouse row the ESC and '[' are report data, so they must not begin a sequence.
  const std::vector<Case> utf8Cases = {
      {.bytes = "a\x1b]0;title\x07"
                "b",
       .timeoutAfter = false,
       .keys = {'a', 'b'}},
      {.bytes = "a\x1b]0;title\x1b\\b", .timeoutAfter = false, .keys = {'a', 'b'}},
      {.bytes = "\x1bP1$r0m\x1b\\x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1bXsos\x1b\\x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b^pm\x1b\\x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b_apc\x1b\\x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b]\x07"
                "x",
       .timeoutAfter = false,
       .keys = {'x'}},
      // A string cut short by a new sequence: the sequence counts.
      {.bytes = "\x1b]0;ti\x1b[Ax", .timeoutAfter = false, .keys = {kLead, 'H', 'x'}},
      // No end in time: dropped, and what comes after is keys again.
      {.bytes = "\x1b]0;title", .timeoutAfter = true, .keys = {}},
      {.bytes = "\x1bP1$r", .timeoutAfter = true, .keys = {}},
      // Alt with ], P, X, ^ or _, and nothing after it.
      {.bytes = "\x1b]", .timeoutAfter = true, .keys = {kEsc, ']'}},
      {.bytes = "\x1bP", .timeoutAfter = true, .keys = {kEsc, 'P'}},
      // ESC [ M and three bytes of any value.
      {.bytes = "\x1b[M !!x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[M\xff\x1b[x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[M !", .timeoutAfter = true, .keys = {}},
      // The longest key sequence, and one byte more: dropped to its final byte.
      {.bytes = longest, .timeoutAfter = false, .keys = {kLead, 'H'}},
      {.bytes = tooLong + "x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[" + std::string(100, '2') + ";5~x", .timeoutAfter = false, .keys = {'x'}},
      {.bytes = "\x1b[" + std::string(40, '2') + "\x03", .timeoutAfter = false, .keys = {3}},
      {.bytes = "\x1b[" + std::string(40, '2'), .timeoutAfter = true, .keys = {}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, AControlStringInsideATypedLineTypesNothing) {
  KeyDecoder decoder;
  // The 40 digits make the last sequence too long to hold, so it is skipped up to its final byte
  // 'A'; the f after it is typed text again.
  decoder.feed(
      "ab\x1b]0;title\x07"
      "c\x1bP1$r0m\x1b\\d\x1b[M !!e\x1b[" +
      std::string(40, '1') + "Af\r");
  std::string typed;
  while (std::optional<std::string> c = decoder.nextCharacter()) typed += *c;
  EXPECT_EQ(typed, "abcdef\r");
}

TEST(KeyDecoder, EscapeStaysOneKeyWhenNothingFollowsInTime) {
  // A second ESC cannot continue the first, so the first becomes a key at once and the second is
  // held until the pause settles it. ESC with '[' or 'O' is at most two bytes, which the pause
  // turns into one key each.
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
  // In the last row 0x03 is neither a parameter nor a final byte: the begun ESC [ 1 is dropped,
  // but the control code itself must survive as a key.
  const std::vector<Case> utf8Cases = {
      {.bytes = "aZ1 ", .timeoutAfter = false, .keys = {'a', 'Z', '1', ' '}},
      {.bytes = "\n\x03\x7f", .timeoutAfter = false, .keys = {'\n', 3, 127}},
      {.bytes = "\x1b[1\x03", .timeoutAfter = false, .keys = {3}},
  };
  expectCases(Codeset::kUtf8, utf8Cases);
}

TEST(KeyDecoder, AMultiByteCharacterIsOneKeyPressItsFirstByte) {
  // A byte that does not fit ends the broken character and is then decoded afresh, so E4 followed
  // by q gives both 0xE4 and 'q'. 0x80 and 0xFF cannot begin a UTF-8 character, so each is a key
  // at once.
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
  // A rejected trail byte is not lost: 81 3F gives 0x81 and then '?'. In the last row the ESC that
  // breaks the character still starts a cursor key.
  const std::vector<Case> gbkCases = {
      {.bytes = "\xD6\xD0q", .timeoutAfter = false, .keys = {0xD6, 'q'}},
      // The trail byte's edges: 0x40 (丂 is 81 40), 0x7E, 0x80 and 0xFE; 0x7F and 0xFF are none.
      {.bytes = "\x81\x40q", .timeoutAfter = false, .keys = {0x81, 'q'}},
      {.bytes = "\x81\x3F", .timeoutAfter = false, .keys = {0x81, '?'}},
      {.bytes = "\x81\x7Eq", .timeoutAfter = false, .keys = {0x81, 'q'}},
      {.bytes = "\x81\x7F", .timeoutAfter = false, .keys = {0x81, 0x7F}},
      {.bytes = "\x81\x80q", .timeoutAfter = false, .keys = {0x81, 'q'}},
      {.bytes = "\x81\xFEq", .timeoutAfter = false, .keys = {0x81, 'q'}},
      {.bytes = "\x81\xFF", .timeoutAfter = false, .keys = {0x81, 0xFF}},
      {.bytes = "\xA1\xAD", .timeoutAfter = false, .keys = {0xA1}},
      {.bytes = "\xD6", .timeoutAfter = true, .keys = {0xD6}},
      {.bytes = "\xD6\x1b[A", .timeoutAfter = false, .keys = {0xD6, kLead, 'H'}},
  };
  expectCases(Codeset::kGbk, gbkCases);
  // The digit 0x30 in second place raises the expected length from two bytes to four, so the key
  // comes out after the fourth byte and z stands alone.
  const std::vector<Case> gb18030Cases = {
      {.bytes = "\x81\x30\x81\x30z", .timeoutAfter = false, .keys = {0x81, 'z'}},
  };
  expectCases(Codeset::kGb18030, gb18030Cases);
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsStillOneKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b[");
  // True tells the caller to time the pause. Calling timeoutElapsed() here would turn the held
  // bytes into the keys ESC and '['.
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.feed("6");
  decoder.feed("~");
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(keysOf(decoder), (std::vector<int>{kLead, 'Q'}));
}

TEST(KeyDecoder, AnOwedPositionReportIsDroppedHoweverLateAndSplit) {
  struct Case {
    std::vector<std::string_view> pieces;  // a pause long enough for a timeout after each
    std::vector<int> keys;
  };
  // While a report is owed and the held bytes could still begin one, waiting() is false and
  // timeoutElapsed() changes nothing. In the second row the ESC therefore survives the pause and
  // joins "[1;2R"; otherwise it would become a key and the rest would be typed as text.
  const std::vector<Case> cases = {
      {.pieces = {"\x1b[1;2R", "1"}, .keys = {'1'}},
      {.pieces = {"\x1b", "[1;2R1"}, .keys = {'1'}},
      {.pieces = {"\x1b[", "1;2R2"}, .keys = {'2'}},
      {.pieces = {"\x1b[1", ";", "2", "R", "x"}, .keys = {'x'}},
      {.pieces = {"\x1b[12;", "34R"}, .keys = {}},
      {.pieces = {"x\x1b[2", "4;80Ry"}, .keys = {'x', 'y'}},
      // What turns out to be no report is keys as it would have been.
      {.pieces = {"\x1b", "x"}, .keys = {kEsc, 'x'}},
      {.pieces = {"\x1b[1", ";5A"}, .keys = {kLead, 'H'}},
      {.pieces = {"\x1b[1;2", "\x03"}, .keys = {3}},
      // A second ';' makes it no report: cut short by the pause like any other.
      {.pieces = {"\x1b[1;2;", "x"}, .keys = {'x'}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.expectPositionReport();
    std::vector<int> keys;
    for (std::string_view piece : c.pieces) {
      decoder.feed(piece);
      // The pause also follows the last piece, so anything left that is no start of a report is
      // settled before the keys are compared.
      decoder.timeoutElapsed();
      for (int key : keysOf(decoder)) keys.push_back(key);
    }
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.pieces);
  }
}

TEST(KeyDecoder, APositionReportTellsItsColumnOnce) {
  struct Case {
    std::string_view bytes;
    std::optional<int> column;
  };
  // The digits build up the number: "80" goes from 8 to 8 * 10 + 0 = 80. More than four digits are
  // refused, and so is a report whose row or column is empty.
  const Case cases[] = {
      {.bytes = "\x1b[1;3R", .column = 3},
      {.bytes = "\x1b[24;80R", .column = 80},
      {.bytes = "\x1b[1;9999R", .column = 9999},
      {.bytes = "\x1b[1;10000R", .column = std::nullopt},  // no column is that far
      {.bytes = "x\x1b[1;2Ry", .column = 2},
      {.bytes = "\x1b[1;0;3R", .column = std::nullopt},  // a second ';': no report
      {.bytes = "\x1b[;3R", .column = std::nullopt},
      {.bytes = "\x1b[3R", .column = std::nullopt},
      {.bytes = "\x1b[1;R", .column = std::nullopt},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.feed(c.bytes);
    EXPECT_EQ(decoder.takeReportedColumn(), c.column) << testing::PrintToString(c.bytes);
    // The first call must clear the stored column, or an old answer could be taken for the reply
    // to a later request.
    EXPECT_EQ(decoder.takeReportedColumn(), std::nullopt);
  }
}

TEST(KeyDecoder, OnlyOneReportIsOwedAndAnEscapeAfterItIsAKeyAgain) {
  KeyDecoder decoder;
  decoder.expectPositionReport();
  decoder.feed("\x1b");
  // This ESC is held, yet it does not count as waiting, because it may be the first byte of the
  // owed report.
  EXPECT_FALSE(decoder.waiting());  // the rest of the report may take any time
  decoder.feed("[1;3R");
  decoder.feed("\x1b");
  // The 'R' settled the debt, so the same byte is now an ordinary Escape that a pause turns into a
  // key.
  EXPECT_TRUE(decoder.waiting());
  decoder.timeoutElapsed();
  EXPECT_EQ(keysOf(decoder), (std::vector<int>{kEsc}));
}

TEST(KeyDecoder, CharactersForALineComeWholeAndCursorKeysArePassedOver) {
  KeyDecoder utf8;
  // The cursor key is queued with no character bytes, and nextCharacter() skips such entries; the
  // position report never reaches the queue. 0x7F and the carriage return are characters of their
  // own.
  utf8.feed("a草\x1b[D\x7f\x1b[1;2R\r");
  std::vector<std::string> characters;
  while (std::optional<std::string> c = utf8.nextCharacter()) characters.push_back(*c);
  EXPECT_EQ(characters, (std::vector<std::string>{"a", "草", "\x7f", "\r"}));

  KeyDecoder gbk(Codeset::kGbk);
  gbk.feed("\xB2\xDD\x81\x40x");
  // Both bytes come back together, where next() would give just the first. The trail byte 0x40 is
  // also '@' in ASCII, and must not be typed as one.
  EXPECT_EQ(gbk.nextCharacter(), "\xB2\xDD");
  EXPECT_EQ(gbk.nextCharacter(), "\x81\x40");  // 丂
  EXPECT_EQ(gbk.nextCharacter(), "x");
  EXPECT_EQ(gbk.nextCharacter(), std::nullopt);

  // A key read that took the lead code leaves its letter to no line.
  KeyDecoder mixed;
  mixed.feed("\x1b[Ab");
  // This takes the lead code alone and leaves the 'H' queued; since it carries no character, the
  // next call passes it by and returns b.
  EXPECT_EQ(mixed.next(), kLead);
  EXPECT_EQ(mixed.nextCharacter(), "b");
}

TEST(KeyDecoder, ResetForgetsWhatWasNotTaken) {
  KeyDecoder decoder;
  // Leaves two finished keys in the queue and an unfinished sequence held. If reset() kept the
  // held part, the 'A' fed below would complete ESC [ A and come out as the up key.
  decoder.feed("ab\x1b[");
  decoder.reset();
  EXPECT_FALSE(decoder.waiting());
  decoder.feed("A");
  EXPECT_EQ(keysOf(decoder), (std::vector<int>{'A'}));
}

}  // namespace
