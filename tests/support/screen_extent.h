#pragma once

#include <algorithm>
#include <string_view>

#include "text/escape.h"
#include "text/width.h"

// How much of the window a screen takes: the rightmost column written to and
// the lowest row the cursor reaches (the row a key is waited on included),
// with the cursor moves of the screen's own ESC [ row ; column H followed and
// its colour sequences taking no room.
struct ScreenExtent {
  int columns = 0;
  int rows = 0;
};

inline ScreenExtent screenExtent(std::string_view screen) {
  ScreenExtent extent;
  int row = 1;
  int column = 1;
  auto reach = [&] {
    extent.columns = std::max(extent.columns, column - 1);
    extent.rows = std::max(extent.rows, row);
  };
  reach();
  while (!screen.empty()) {
    if (screen.starts_with("\x1b")) {
      size_t length = escapeLength(screen);
      if (length == 0) break;
      if (screen[1] == '[' && screen[length - 1] == 'H') {
        std::string_view place = screen.substr(2, length - 3);
        size_t semicolon = place.find(';');
        auto number = [](std::string_view digits) {
          int n = 0;
          for (char c : digits) n = n * 10 + (c - '0');
          return n == 0 ? 1 : n;
        };
        row = number(place.substr(0, semicolon));
        column = semicolon == std::string_view::npos ? 1 : number(place.substr(semicolon + 1));
      }
      screen.remove_prefix(length);  // a colour, a cursor move, ESC c and the like
    } else if (screen.front() == '\n') {
      ++row;
      column = 1;
      screen.remove_prefix(1);
    } else {
      size_t end = screen.find_first_of("\x1b\n");
      if (end == std::string_view::npos) end = screen.size();
      column += gbkWidth(screen.substr(0, end));
      screen.remove_prefix(end);
    }
    reach();
  }
  return extent;
}
