#pragma once

#include <charconv>
#include <cstdint>
#include <string>

// The decimal digits of `n` (a minus sign first when it is negative) at the
// end of `out`: the numbers of a screen go straight into its line.
inline void appendNumber(std::string& out, int64_t n) {
  char digits[24];  // room for any 64-bit number and its sign
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}
