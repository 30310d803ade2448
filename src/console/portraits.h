#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/colour.h"

// Every drawing returns the bytes it writes (UTF-8, colours included), so a
// screen is built as text and written in one piece.

inline constexpr int kPortraitRows = 16;

// A coloured stretch of one portrait row, columns counted from 1 by the
// game's width rule, both ends included.
struct PortraitRun {
  int row = 0;
  int first = 0;
  int last = 0;
  Colour colour = Colour::kBrightYellow;
  // Where the run starts on the status panel and the fight picture when that
  // differs from the carousel; 0 when it does not.
  int panelFirst = 0;
};

// A hero's picture as stored: the rows without their trailing blanks, and the
// coloured runs in the order they stand on the rows.
struct PortraitArt {
  std::span<const std::string_view, kPortraitRows> rows;
  std::span<const PortraitRun> runs;
};

// The stored picture of a hero key; empty for a key other than '1' to '4'.
std::optional<PortraitArt> portraitArt(char heroKey);

// The 16 rows of a hero's portrait, each ending in a line break; empty for a
// key other than '1' to '4'. The carousel's picture of hero '3' leaves the two
// blanks before "/O" on its last row plain; the status panel and the fight
// picture underline them (`underlineLastRowBlanks`).
std::string drawPortrait(char heroKey, bool underlineLastRowBlanks = true);

// The fight picture: the portrait, then the standing figure at column 67 of
// rows 7 to 20, placed with cursor addressing.
std::string showPortrait(char heroKey);
