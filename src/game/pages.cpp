#include "game/pages.h"

int turnPages(Console& console, int count, int& page, const std::function<std::string(int)>& draw) {
  for (;;) {
    console.clearScreen();
    console.print(draw(page));
    const int key = console.readKey();
    if (key == 'a' || key == 'A') {
      if (page > 1) --page;
    } else if (key == 'd' || key == 'D') {
      if (page < count) ++page;
    } else {
      return key;
    }
  }
}
