#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/escape.h"

// Drawn bytes cut into their pieces: plain text (empty code) and coloured
// pieces (the code between ESC "[" and "m"). A coloured piece must be closed
// by ESC "[0m" before anything else; a piece that breaks that rule comes back
// with the code "unclosed".
struct ColourPiece {
  std::string code;
  std::string text;
  bool operator==(const ColourPiece&) const = default;
};

inline std::vector<ColourPiece> colourPieces(std::string_view bytes) {
  constexpr std::string_view kEnd = "\x1b[0m";
  std::vector<ColourPiece> pieces;
  while (!bytes.empty()) {
    if (bytes.starts_with("\x1b[")) {
      size_t length = escapeLength(bytes);
      if (length == 0 || bytes[length - 1] != 'm') {
        pieces.push_back({"unclosed", std::string(bytes)});
        return pieces;
      }
      std::string code(bytes.substr(2, length - 3));
      bytes.remove_prefix(length);
      size_t close = bytes.find(kEnd);
      size_t open = bytes.find("\x1b[");
      if (close == std::string_view::npos || open < close) {
        pieces.push_back({"unclosed", std::string(bytes)});
        return pieces;
      }
      pieces.push_back({code, std::string(bytes.substr(0, close))});
      bytes.remove_prefix(close + kEnd.size());
    } else {
      size_t next = bytes.find("\x1b[");
      if (next == std::string_view::npos) next = bytes.size();
      pieces.push_back({"", std::string(bytes.substr(0, next))});
      bytes.remove_prefix(next);
    }
  }
  return pieces;
}

// The text a player reads: the bytes without their colour sequences.
inline std::string plainText(std::string_view bytes) {
  std::string text;
  for (const ColourPiece& piece : colourPieces(bytes)) text += piece.text;
  return text;
}

// The lines of a text, each without its line break.
inline std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}
