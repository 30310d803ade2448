#pragma once

#include <string_view>

// Where the game's events go the moment they happen, one line each, besides
// the log the game keeps itself: a file the player follows in a second
// window, the page's log region. What it does with a line is its own affair;
// the game never waits on it and never hears back.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // One event in the game's words, UTF-8, without a line end.
  virtual void event(std::string_view line) = 0;
};
