// Prints, as C++ arrays, the bytes of a run that starts and quits at once
// from the title, as the game writes them to a UTF-8 terminal or pipe: the
// title screen, then the farewell.

#include <cstdio>
#include <string_view>

#include "platform/terminal_encoding.h"
#include "support/game_harness.h"

namespace {

void printArray(const char* name, std::string_view bytes) {
  std::printf("static const char %s[] = {", name);
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::printf("%s%d", i % 24 == 0 ? "\n    " : " ", static_cast<signed char>(bytes[i]));
    if (i + 1 < bytes.size()) std::printf(",");
  }
  std::printf("\n};\n");
}

}  // namespace

int main() {
  GameHarness harness("3");
  Outcome outcome = harness.run();
  TerminalEncoding encoding(Codeset::kUtf8);
  printArray("kTitleScreen", encoding.encode(harness.terminal.output()));
  printArray("kFarewell", encoding.encode(outcome.farewell));
  return 0;
}
