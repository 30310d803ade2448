#pragma once

#include <optional>
#include <string>
#include <string_view>

// Key codes that are not plain characters. Arrow and similar keys arrive as
// two codes, this lead code and then a letter ('H' up, 'P' down, 'K' left,
// 'M' right, 'G' Home, 'O' End, 'I' Page Up, 'Q' Page Down, 'R' Insert,
// 'S' Delete), the way the Windows console delivers them.
inline constexpr int kKeyLead = 0xE0;

// What the game needs of a terminal. Text is UTF-8 both ways; whoever
// implements this converts at the edge.
class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual void write(std::string_view text) = 0;
  // Starts a new screen: everything written from here on is the current screen.
  virtual void clear() = 0;
  virtual void flush() = 0;
  // One key, no echo, no Enter. Empty at end of input (or when the run must end).
  virtual std::optional<int> readKey() = 0;
  // One typed line, echoed, without its line end. Empty at end of input.
  virtual std::optional<std::string> readLine() = 0;
};
