#pragma once

#include <string>

#include "text/number.h"

// The line under every paged screen (the shop, the fight log, a long bag):
// which page of how many, and the keys that turn them.
inline void appendPageLine(std::string& out, int page, int count) {
  out += "                         A <<  第";
  appendNumber(out, page);
  out += "页，共";
  appendNumber(out, count);
  out += "页  >> D\n";
}
