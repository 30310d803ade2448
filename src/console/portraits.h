#pragma once

#include <string>

// Every drawing returns the bytes it writes (UTF-8, colours included), so a
// screen is built as text and written in one piece.

// The 16 rows of a hero's portrait, each ending in a line break; empty for a
// key other than '1' to '4'. The carousel's picture of hero '3' leaves the two
// blanks before "/O" on its last row plain; the status panel and the fight
// picture underline them (`underlineLastRowBlanks`).
std::string drawPortrait(char heroKey, bool underlineLastRowBlanks = true);

// The fight picture: the portrait, then the standing figure at column 67 of
// rows 7 to 20, placed with cursor addressing.
std::string showPortrait(char heroKey);
