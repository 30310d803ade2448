// What any small C++ program costs: it prints the title the game prints,
// reads the player's key and says goodbye, and does nothing else.

#include <iostream>

#include "title_bytes.inc"

int main() {
  std::cout.write(kTitleScreen, sizeof kTitleScreen) << std::flush;
  std::cin.get();
  std::cout.write(kFarewell, sizeof kFarewell) << std::flush;
  return 0;
}
