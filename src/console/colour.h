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

constexpr std::string_view colourCode(Colour colour) {
  switch (colour) {
    case Colour::kBrightYellow: return "1;33";
    case Colour::kCyan: return "0;36";
    case Colour::kRed: return "0;31";
    case Colour::kBlue: return "0;34";
    case Colour::kGreen: return "0;32";
    case Colour::kYellow: return "0;33";
    case Colour::kMagenta: return "0;35";
    case Colour::kBrightGreen: return "1;32";
    case Colour::kUnderlinedWhite: return "4;37";
  }
  return "0";
}

inline constexpr std::string_view kColourEnd = "\x1b[0m";

inline std::string colourStart(Colour colour) {
  return "\x1b[" + std::string(colourCode(colour)) + "m";
}

// ESC [ code m, the text, ESC [0m: colours never nest. Screens are built by
// appending to one string, so this is the form the drawings use.
inline void appendColoured(std::string& out, Colour colour, std::string_view text) {
  out += "\x1b[";
  out += colourCode(colour);
  out += 'm';
  out += text;
  out += kColourEnd;
}

inline std::string coloured(Colour colour, std::string_view text) {
  std::string out;
  out.reserve(text.size() + 12);
  appendColoured(out, colour, text);
  return out;
}
