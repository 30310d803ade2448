#pragma once

#include <string>

#include "console/screen_size.h"

// What a window too small for the game's screens shows instead of them: how
// big the window is, how big it must be, and "请放大窗口", each line cut to
// the window's width and the notice centred in it, as many lines as it has
// rows. UTF-8, for the terminal to write as it writes the game's text; no
// line end after the last line, so nothing scrolls.
std::string sizeNotice(int columns, int rows, int neededColumns = kScreenColumns,
                       int neededRows = kScreenRows);

// Whether a window of that size shows the game's screens whole.
inline bool windowFits(int columns, int rows) {
  return columns >= kScreenColumns && rows >= kScreenRows;
}
