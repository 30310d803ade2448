#pragma once

#include <cstddef>
#include <string_view>

// The escape sequences of a terminal, as the game writes them and as a
// terminal sends them: ESC [ (a control sequence), parameter and
// intermediate bytes, then one final byte; or ESC and one byte more.

// A byte that ends a control sequence.
constexpr bool isEscapeFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
// A parameter or intermediate byte, which a control sequence carries before its final byte.
constexpr bool isEscapeParameter(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }

// The length of the escape sequence at the front of `text`, which starts
// with ESC: a control sequence up to its final byte (whatever else comes on
// the way is carried along, as a cut or garbled sequence still is one), ESC
// and one byte otherwise. 0 when the text ends before the sequence does.
constexpr size_t escapeLength(std::string_view text) {
  if (text.size() < 2) return 0;
  if (text[1] != '[') return 2;
  for (size_t i = 2; i < text.size(); ++i) {
    if (isEscapeFinal(static_cast<unsigned char>(text[i]))) return i + 1;
  }
  return 0;
}
