/*
 * Checks text on its way to and from the player's terminal: encoding with filler, decoding of
 * typed bytes, the shape of one character, and cutting at a character's end. Expected results come
 * from literal tables, from the GBK codec through gbkOf, and from two small models,
 * terminalColumns and shownByTheRules. The second model asks isWide, isAmbiguous and fillerOf for
 * its answers, so it cannot notice a wrong entry there; the literal tables do that for the
 * characters they list. The tests share just the constant kSample, and those that encode or decode
 * make their own TerminalEncoding, since setAmbiguousWide changes its state.
 */
#include "platform/terminal_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/width.h"

namespace {

// The text in GBK, for comparison.
std::string gbkOf(std::string_view utf8) {
  return openGbkCodec()->toGbk(utf8, GbkPolicy::kStrict).value();
}

// Columns as a UTF-8 terminal draws them, by its own small table: CJK,
// CJK punctuation and full-width forms two, everything else one; with
// `ambiguousWide` the box, block and punctuation characters the game uses
// two as well.
int terminalColumns(std::string_view utf8, bool ambiguousWide = false) {
  // Expects whole, valid UTF-8, as nothing here checks bounds. Escape sequences would be counted
  // byte by byte, a column each, so the lines measured must hold none.
  int columns = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead's payload bits, and each later byte adds six. For 中 (E4 B8 AD) the
    // length is 3 and the mask 0x0F, which gives 4, then 0x138, then 0x4E2D.
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    i += length;
    bool wide = (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) ||
                (c >= 0xFF01 && c <= 0xFF60);
    // An ambiguous character outside these ranges, × for one, counts as one column even with
    // `ambiguousWide`. A new character in the box test may need its range added here first.
    bool ambiguous = (c >= 0x2500 && c <= 0x259F) || (c >= 0x25A0 && c <= 0x25FF) ||
                     (c >= 0x2010 && c <= 0x2027) || c == 0x2299 || c == 0x2229;
    columns += (wide || (ambiguous && ambiguousWide)) ? 2 : 1;
  }
  return columns;
}

// Counts pieces, not bytes; zero times gives an empty string, which the loops that start at
// `before` = 0 rely on.
std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const std::string kSample =
    "\x1b[1;33m┏━━┓\x1b[0m\n┃●文字版《苍岚问渡奇谭》┃\n“你好”，‘他’说……——\n"
    "┌─┬─┐├─┼─┤└─┴─┘│╔═╗╚═╝▉▉▊▏◎⊙∩：（）【】～\u3000ab12\n";

TEST(TerminalEncoding, GbkTerminalsGetTheGbkBytesOfTheTextWithoutFiller) {
  for (Codeset codeset : {Codeset::kGbk, Codeset::kGb18030}) {
    TerminalEncoding encoding(codeset);
    // Relies on the constructor's default: with a GBK codeset ambiguous characters start out as
    // two columns wide and need no filler.
    EXPECT_EQ(encoding.encode(kSample), gbkOf(kSample));
  }
}

TEST(TerminalEncoding, GbkTerminalsThatDrawAmbiguousCharactersNarrowGetTheFillerInGbk) {
  // Left at its narrow default, so that its output carries the filler the GBK encoders are
  // compared with below.
  TerminalEncoding utf8(Codeset::kUtf8);
  for (Codeset codeset : {Codeset::kGbk, Codeset::kGb18030}) {
    TerminalEncoding encoding(codeset);
    EXPECT_TRUE(encoding.ambiguousWide());  // until the terminal says otherwise
    encoding.setAmbiguousWide(false);
    EXPECT_EQ(encoding.encode(kSample), gbkOf(utf8.encode(kSample)));
    // ┏ brings one ━ and ━ doubles itself, which makes ┏━━━; ┓ gets a blank, and … stays alone in
    // one column.
    EXPECT_EQ(encoding.encode("┏━┓…"), gbkOf("┏━━━┓ …"));
    // "??" for what GBK lacks is two columns already.
    EXPECT_EQ(encoding.encode("ñ┃😀"), "??" + gbkOf("┃ ") + "??");
  }
}

TEST(TerminalEncoding, ACharacterGbkLacksBecomesTwoQuestionMarks) {
  TerminalEncoding encoding(Codeset::kGbk);
  EXPECT_EQ(encoding.encode("a😀中b"), "a??" + gbkOf("中") + "b");
}

TEST(TerminalEncoding, TypedGbkBytesAreDecodedToUtf8AndBrokenBytesDropped) {
  for (Codeset codeset : {Codeset::kGbk, Codeset::kGb18030}) {
    TerminalEncoding encoding(codeset);
    EXPECT_EQ(encoding.decode(gbkOf("金箍棒 x1")), "金箍棒 x1");
    // D6 D0 is 中. FF starts no pair and goes alone, without taking the "a" after it, and the last
    // D6 has no second byte. The literal is split because a hex escape would swallow the "a" as
    // another digit.
    EXPECT_EQ(encoding.decode("\xD6\xD0\xFF"
                              "a\xD6"),
              "中a");
    // A GB18030 character beyond GBK is no item's name: it is dropped whole.
    EXPECT_EQ(encoding.decode("\x81\x30\x81\x30" + gbkOf("剑")), "剑");
  }
}

TEST(TerminalEncoding, TypedUtf8KeepsItsCharactersAndDropsBrokenBytes) {
  TerminalEncoding encoding(Codeset::kUtf8);
  EXPECT_EQ(encoding.decode("金箍棒"), "金箍棒");
  // FF is dropped between two good letters, and E4 B8 is a three-byte character without its end.
  // Typed bytes that form nothing vanish here, whereas encode shows a "?" for them.
  EXPECT_EQ(encoding.decode("a\xFF"
                            "b\xE4\xB8"),
            "ab");
  // C0 AF is an overlong spelling of "/" (0x2F). It must be dropped, not read as a slash.
  EXPECT_EQ(encoding.decode("\xC0\xAF"
                            "c"),
            "c");
}

TEST(TerminalEncoding, EachAmbiguousCharacterGetsTheFillerOfItsShape) {
  struct Case {
    std::string_view text;
    std::string_view shown;
  };
  // One character a row for nearly all rows, so a failure names the character at fault. The rows
  // assume a terminal that draws ambiguous characters narrow, which is the default for UTF-8.
  const Case cases[] = {
      // a light stroke to the right edge continues as a light line
      {.text = "┌", .shown = "┌─"},
      {.text = "┬", .shown = "┬─"},
      {.text = "├", .shown = "├─"},
      {.text = "┼", .shown = "┼─"},
      {.text = "└", .shown = "└─"},
      {.text = "┴", .shown = "┴─"},
      {.text = "─", .shown = "──"},
      // heavy and double strokes continue as their own line
      {.text = "┏", .shown = "┏━"},
      {.text = "┗", .shown = "┗━"},
      {.text = "┣", .shown = "┣━"},
      {.text = "━", .shown = "━━"},
      {.text = "╔", .shown = "╔═"},
      {.text = "╦", .shown = "╦═"},
      {.text = "╠", .shown = "╠═"},
      {.text = "╬", .shown = "╬═"},
      {.text = "╚", .shown = "╚═"},
      {.text = "╩", .shown = "╩═"},
      {.text = "═", .shown = "══"},
      {.text = "╒", .shown = "╒═"},
      {.text = "╓", .shown = "╓─"},
      // no stroke to the right edge: a blank
      {.text = "│", .shown = "│ "},
      {.text = "┃", .shown = "┃ "},
      {.text = "║", .shown = "║ "},
      {.text = "┐", .shown = "┐ "},
      {.text = "┘", .shown = "┘ "},
      {.text = "┤", .shown = "┤ "},
      {.text = "┓", .shown = "┓ "},
      {.text = "┛", .shown = "┛ "},
      {.text = "╗", .shown = "╗ "},
      {.text = "╝", .shown = "╝ "},
      {.text = "╣", .shown = "╣ "},
      // dashed lines and dashes continue; blocks and ellipses stand alone
      {.text = "┄", .shown = "┄┄"},
      {.text = "—", .shown = "——"},
      {.text = "▉", .shown = "▉"},
      {.text = "…", .shown = "…"},
      // opening quotes lean on what follows, closing ones on what precedes
      {.text = "‘", .shown = " ‘"},
      {.text = "“", .shown = " “"},
      {.text = "’", .shown = "’ "},
      {.text = "”", .shown = "” "},
      // every other ambiguous character: a blank after it
      {.text = "●", .shown = "● "},
      {.text = "◎", .shown = "◎ "},
      {.text = "⊙", .shown = "⊙ "},
      {.text = "∩", .shown = "∩ "},
      {.text = "▏", .shown = "▏ "},
      {.text = "▎", .shown = "▎ "},
      {.text = "▍", .shown = "▍ "},
      {.text = "▌", .shown = "▌ "},
      {.text = "▋", .shown = "▋ "},
      {.text = "▊", .shown = "▊ "},
      {.text = "×", .shown = "× "},
      // wide and full-width characters and ASCII stay as they are
      {.text = "中", .shown = "中"},
      {.text = "：", .shown = "："},
      {.text = "（", .shown = "（"},
      {.text = "）", .shown = "）"},
      {.text = "【", .shown = "【"},
      {.text = "】", .shown = "】"},
      {.text = "～", .shown = "～"},
      {.text = "《", .shown = "《"},
      {.text = "\u3000", .shown = "\u3000"},
      {.text = "a \x1b[0;36m", .shown = "a \x1b[0;36m"},
      // a byte that is no character at all
      {.text = "\xFF", .shown = "?"},
  };
  TerminalEncoding encoding(Codeset::kUtf8);
  for (const Case& c : cases) EXPECT_EQ(encoding.encode(c.text), c.shown) << c.text;
}

// What the terminal is to get, character by character, from the rules
// alone, written apart from the encoder.
std::string shownByTheRules(std::string_view utf8, bool ambiguousWide) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    // Reads relative to the current `i`, which it captures by reference. Only byte(0) is sure to
    // exist; for any other `k`, `whole` must have been tested first.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
    unsigned char lead = byte(0);
    // 80 to BF are continuation bytes, C0 and C1 could only begin overlong forms, and F5 upwards
    // would pass U+10FFFF. All of them get length 0 and so count as broken.
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xC2 && lead < 0xE0 ? 2
                    : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4
                                                  : 0;
    bool whole = length > 0 && i + length <= utf8.size();
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    // `whole` is tested before each read, so a character cut off by the end of the text is never
    // read past it. It also stops at the first byte that is no continuation.
    for (size_t k = 1; whole && k < length; ++k) {
      whole = (byte(k) & 0xC0) == 0x80;
      c = (c << 6) | (byte(k) & 0x3F);
    }
    // overlong forms, surrogates and codes past U+10FFFF are no characters
    if (whole && length == 3) whole = c >= 0x800 && (c < 0xD800 || c > 0xDFFF);
    // F4 90 80 80 works out to 0x110000, one past the limit, and is refused here. Two-byte forms
    // need no such test, because a lead of C2 already gives at least 0x80.
    if (whole && length == 4) whole = c >= 0x10000 && c <= 0x10FFFF;
    if (!whole) {
      out += '?';
      ++i;
      continue;
    }
    std::string_view character = utf8.substr(i, length);
    i += length;
    // This must come before the switch, since fillerOf is defined only for characters that are
    // neither ASCII nor wide.
    if (length == 1 || isWide(c) || (ambiguousWide && isAmbiguous(c))) {
      out += character;
      continue;
    }
    std::string_view filler;
    bool before = false;
    // There is no default case: the labels cover every Filler, and kNone leaves `filler` empty, so
    // appending it adds nothing.
    switch (fillerOf(c)) {
      case Filler::kBlankAfter: filler = " "; break;
      case Filler::kBlankBefore:
        filler = " ";
        before = true;
        break;
      case Filler::kItself: filler = character; break;
      case Filler::kNone: break;
      case Filler::kLightLine: filler = "─"; break;
      case Filler::kHeavyLine: filler = "━"; break;
      case Filler::kDoubleLine: filler = "═"; break;
    }
    if (before) out += filler;
    out += character;
    if (!before) out += filler;
  }
  return out;
}

TEST(TerminalEncoding, TextsAreShownAsTheirCharactersAreOneByOne) {
  // The edges of the characters that go out as they are, their neighbours,
  // and bytes that form no character, each put at every place of a text.
  const std::vector<std::string> oddOnes = {"\u2FFF",
                                            "\u3000",
                                            "\u303E",
                                            "\u303F",
                                            "\u3040",
                                            "\u3041",
                                            "【",
                                            "\u4DBF",
                                            "\u4DC0",
                                            "\u4DFF",
                                            "\u4E00",
                                            "\u9FFF",
                                            "\uA000",
                                            "\uFEFF",
                                            "\uFF00",
                                            "：",
                                            "\uFF3F",
                                            "\uFF40",
                                            "\uFF60",
                                            "═",
                                            "║",
                                            "▉",
                                            "—",
                                            "‘",
                                            "é",
                                            "\U0001F600",
                                            "\xE4\xB8",
                                            "\xE3\x80",
                                            "\xBF",
                                            "\xFF",
                                            "\xE4\x41\x42",
                                            "\xED\xA0\x80",
                                            "\xE0\x80\x80",
                                            "\xF4\x90\x80\x80"};
  // A wide character, ASCII, a mix of both, and an ambiguous one that needs filler. Before 中 (E4
  // B8 AD), the odd one E4 B8 also shows that a broken character does not take the lead byte of
  // the next.
  const std::vector<std::string> grounds = {"中", "a", "中a", "═"};
  for (bool wide : {false, true}) {
    TerminalEncoding encoding(Codeset::kUtf8);
    encoding.setAmbiguousWide(wide);
    for (const std::string& ground : grounds) {
      for (const std::string& odd : oddOnes) {
        // Short texts and long ones, the odd one anywhere, near either end too.
        for (int length : {6, 40}) {
          for (int before = 0; before < length; ++before) {
            // The division binds first, so the tail shrinks half as fast as the head grows: for
            // length 40 it goes from 40 pieces down to 21. It never reaches zero, which is why the
            // odd one at the very end is tried separately below.
            std::string text = repeat(ground, before) + odd + repeat(ground, length - before / 2);
            // ASSERT ends the test at the first mismatch; with some 25,000 comparisons, EXPECT
            // could flood the output.
            ASSERT_EQ(encoding.encode(text), shownByTheRules(text, wide))
                << "odd one " << odd << " after " << before << " of " << ground;
            text = repeat(ground, before) + odd;
            ASSERT_EQ(encoding.encode(text), shownByTheRules(text, wide))
                << "odd one " << odd << " at the end after " << before << " of " << ground;
          }
        }
      }
    }
  }
}

TEST(TerminalEncoding, NoFillerWhenTheTerminalDrawsAmbiguousCharactersWide) {
  TerminalEncoding encoding(Codeset::kUtf8);
  encoding.setAmbiguousWide(true);
  EXPECT_EQ(encoding.encode(kSample), kSample);
}

TEST(TerminalEncoding, EveryLineOfABoxIsAsWideOnTheTerminalAsTheGameCountsIt) {
  // No line holds … or ▉, which stay one column wide on a narrow terminal and would fall short of
  // the game's count. Each line is held against its own gbkWidth, not against its neighbours.
  const std::vector<std::string> lines = {
      "┏" + repeat("━", 31) + "┓",
      "┃" + padRight("●文字版《苍岚问渡奇谭》", 62) + "┃",
      "┃" + padRight("●游戏介绍：一个简单的文字RPG。  \u3000", 62) + "┃",
      "┃" + padRight("●版本：2.3", 62) + "┃",
      "┃" + padRight("“取经”之路", 62) + "┃",
      "┗" + repeat("━", 31) + "┛",
      "┌──┬────┐",
      "│HP│▊▊▊ │",
      "├──┼────┤",
      "│MP│⊙◎∩ │",
      "└──┴────┘",
  };
  for (Codeset codeset : {Codeset::kUtf8, Codeset::kGbk}) {
    for (bool wide : {false, true}) {
      TerminalEncoding encoding(codeset);
      encoding.setAmbiguousWide(wide);
      for (const std::string& line : lines) {
        // A GBK terminal's bytes as the UTF-8 terminal behind it draws them.
        std::string shown = encoding.decode(encoding.encode(line));
        // The encoder and the model must be given the same `wide`. "│HP│▊▊▊ │" comes to 15 both
        // ways: six ambiguous characters at two columns, as one glyph or with a blank, plus "HP"
        // and the space.
        EXPECT_EQ(terminalColumns(shown, wide), gbkWidth(line))
            << line << (wide ? " (wide)" : " (narrow)");
      }
    }
  }
}

TEST(TerminalEncoding, ACharactersShapeIsThatOfWhatTheTerminalIsSent) {
  struct Case {
    Codeset codeset;
    bool ambiguousWide;
    std::string_view character;
    int columns;
    bool oneGlyph;
  };
  const Case cases[] = {
      {Codeset::kUtf8, false, "a", 1, false}, {Codeset::kUtf8, false, "中", 2, true},
      {Codeset::kUtf8, false, "─", 2, false}, {Codeset::kUtf8, false, "…", 1, false},
      {Codeset::kUtf8, false, "“", 2, false}, {Codeset::kUtf8, true, "─", 2, true},
      {Codeset::kGbk, true, "─", 2, true},    {Codeset::kGbk, true, "a", 1, false},
      {Codeset::kGbk, false, "─", 2, false},  {Codeset::kGbk, false, "…", 1, false},
      {Codeset::kGbk, false, "中", 2, true},  {Codeset::kGbk, true, "ñ", 2, false},
  };
  for (const Case& c : cases) {
    TerminalEncoding encoding(c.codeset);
    // Set for every row, so the constructor's default for the codeset plays no part here.
    encoding.setAmbiguousWide(c.ambiguousWide);
    CharacterShape shape = encoding.shape(c.character);
    EXPECT_EQ(shape.columns, c.columns) << c.character;
    EXPECT_EQ(shape.oneGlyph, c.oneGlyph) << c.character;
  }
}

TEST(CompleteUtf8Length, ACharacterCutAtTheEndIsLeftForLater) {
  struct Case {
    std::string_view text;
    size_t complete;
  };
  // The two bytes E4 B8 after "a" may still become 中, so only 1 byte is complete. A stray 80 has
  // no lead that later bytes could complete, so it counts as complete and is not held back.
  const Case cases[] = {
      {.text = "", .complete = 0},      {.text = "abc", .complete = 3},
      {.text = "a\xC3", .complete = 1}, {.text = "a\xE4\xB8", .complete = 1},
      {.text = "a中", .complete = 4},   {.text = "\xF0\x9F\x98", .complete = 0},
      {.text = "😀", .complete = 4},     {.text = "a\x80", .complete = 2},
  };
  for (const Case& c : cases) EXPECT_EQ(completeUtf8Length(c.text), c.complete) << c.text;
}

}  // namespace
