/*
 * Redraws a paged screen after each turning key and hands the first other key back for the caller
 * to act on.
 */
#include "game/pages.h"

#include "console/screen_keys.h"

int turnPages(Console& console, int count, int& page, const std::function<std::string(int)>& draw) {
  for (;;) {
    console.clearScreen();
    console.show(draw(page));
    const int key = console.readKey();
    std::optional<BagPageAction> action = actionOf(kBagPageKeys, key);
    if (!action) return key;
    switch (*action) {
      case BagPageAction::kPrevious:
        // At either end the key is still consumed.
        if (page > 1) --page;
        break;
      case BagPageAction::kNext:
        if (page < count) ++page;
        break;
    }
  }
}
