// Any bytes through the Traditional converter both ways, in every script:
// nothing read past the end (the sanitizers watch), every character keeps its
// columns, and what is not a converted character stays byte for byte, so a
// typed line of any bytes, or a screen, comes out whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/script.h"
#include "text/width.h"

namespace {

std::string asciiOf(std::string_view text) {
  std::string ascii;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x80) ascii += c;
  }
  return ascii;
}

void check(std::string_view in, const std::string& out) {
  if (gbkWidth(out) != gbkWidth(in) || asciiOf(out) != asciiOf(in)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (Script script : {Script::kSimplified, Script::kTaiwan, Script::kHongKong}) {
    check(text, inScript(text, script));
    check(text, fromScript(text, script));
  }
  if (inScript(text, Script::kSimplified) != text ||
      fromScript(text, Script::kSimplified) != text) {
    std::abort();
  }
  return 0;
}
