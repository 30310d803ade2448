#pragma once

#include <string>
#include <string_view>

enum class Colour {
  kBrightYellow,     // titles, highlights, command lines
  kCyan,             // menus and the map
  kRed,              // errors, notices, the health gauge
  kBlue,             // the mana gauge
  kGreen,            // other characters' names
  kYellow,           // the player's own name
  kMagenta,          // portraits only
  kBrightGreen,      // portraits only
  kUnderlinedWhite,  // portraits only
};

// ESC [ code m: what starts a piece of this colour.
constexpr std::string_view colourStart(Colour colour) {
  switch (colour) {
    case Colour::kBrightYellow: return "\x1b[1;33m";
    case Colour::kCyan: return "\x1b[0;36m";
    case Colour::kRed: return "\x1b[0;31m";
    case Colour::kBlue: return "\x1b[0;34m";
    case Colour::kGreen: return "\x1b[0;32m";
    case Colour::kYellow: return "\x1b[0;33m";
    case Colour::kMagenta: return "\x1b[0;35m";
    case Colour::kBrightGreen: return "\x1b[1;32m";
    case Colour::kUnderlinedWhite: return "\x1b[4;37m";
  }
  return "\x1b[0m";
}

inline constexpr std::string_view kColourEnd = "\x1b[0m";

// ESC [ code m, the text, ESC [0m: colours never nest. Screens are built by
// appending to one string, so this is the form the drawings use.
inline void appendColoured(std::string& out, Colour colour, std::string_view text) {
  out += colourStart(colour);
  out += text;
  out += kColourEnd;
}

inline std::string coloured(Colour colour, std::string_view text) {
  std::string out;
  out.reserve(text.size() + 12);
  appendColoured(out, colour, text);
  return out;
}
