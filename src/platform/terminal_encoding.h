#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/gbk_codec.h"

// The two kinds of terminal the game knows how to talk to.
enum class Codeset {
  kUtf8,     // UTF-8, and every locale that is not one of the GBK family
  kGbk,      // GBK, CP936, GB2312
  kGb18030,  // GB18030: written to as GBK; its four-byte characters come as one key
};

// The length of the longest prefix of `utf8` that does not end inside a
// character, so that a character cut between two writes is kept whole.
size_t completeUtf8Length(std::string_view utf8);

// How one character that the game counts two columns wide, but a UTF-8
// terminal draws one column wide, gets its second column.
enum class Filler {
  kBlankAfter,
  kBlankBefore,  // opening quotes and right-aligned blocks lean on what follows
  kItself,       // dashed lines continue into the second column
  kNone,         // full blocks, ellipses and dashes stand alone in one column
  kLightLine,    // box corners and joints whose stroke reaches the right edge
  kHeavyLine,
  kDoubleLine,
};

// The filler of a character that is neither ASCII nor wide.
Filler fillerOf(char32_t c);

// Wide and full-width characters take two columns on every terminal.
bool isWide(char32_t c);
// East Asian ambiguous characters take one column or two, as the terminal is set up.
bool isAmbiguous(char32_t c);
// Whether the game's width rule lays the character out alike on every
// terminal: Latin-1 and the characters of the two tables above. Zero-width
// and combining characters, and what the tables do not know (most emoji,
// say), it cannot.
bool laidOutAlike(char32_t c);

// How a terminal shows one character: in how many columns, and whether as
// one glyph, which the end of a row cannot split (a wide character), or as
// that many glyphs of one column each (a character and its filler).
struct CharacterShape {
  int columns;
  bool oneGlyph;
};

// Text at the edge between the game (UTF-8 inside) and the player's terminal.
// It keeps nothing of what it encoded before: each text is made anew.
class TerminalEncoding {
 public:
  // A codeset of the GBK family needs the platform's GBK codec (openGbkCodec);
  // without one this throws std::runtime_error.
  explicit TerminalEncoding(Codeset codeset);

  Codeset codeset() const { return codeset_; }

  // Set when the terminal draws ambiguous characters two columns wide: they
  // then need no filler. A UTF-8 terminal is taken to draw them one column
  // wide and a GBK one two (as the console GBK comes from does), until the
  // terminal is asked.
  void setAmbiguousWide(bool wide) { ambiguousWide_ = wide; }
  bool ambiguousWide() const { return ambiguousWide_; }

  // The game's text as the terminal shows it in the game's columns. A
  // character the terminal's codeset lacks becomes "??".
  std::string encode(std::string_view utf8) const;
  // The same, appended to `out`.
  void encodeTo(std::string_view utf8, std::string& out) const;
  // Typed bytes as UTF-8; bytes that form no character are dropped.
  std::string decode(std::string_view bytes) const;
  // How the terminal shows one character of the game's (UTF-8), once encoded.
  CharacterShape shape(std::string_view character) const;

 private:
  // The game's text with a column of filler after each character the
  // terminal draws one column short, still UTF-8.
  void fillTo(std::string_view utf8, std::string& out) const;
  // One character beyond ASCII, with its filler, `times` over.
  void showCharacter(char32_t code, std::string_view character, size_t times,
                     std::string& out) const;

  Codeset codeset_;
  bool ambiguousWide_;
  std::unique_ptr<GbkCodec> codec_;  // for the GBK family only
};
