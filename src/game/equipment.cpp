#include "game/equipment.h"

#include <algorithm>
#include <iterator>

#include "console/bag_listing.h"
#include "console/equipment_screens.h"
#include "console/status_panel.h"
#include "console/tables.h"
#include "game/pages.h"
#include "text/width.h"

namespace {

// Shop goods carry their names padded to the grid's width; the player types
// the bare name, so the padding must not stand in the way.
bool isNamed(const Item& item, std::string_view name) {
  return trimTrailingBlanks(item.name) == name;
}

bool wearsCategory(const Person& person, std::string_view category) {
  return std::any_of(person.worn.begin(), person.worn.end(),
                     [&](const Item& piece) { return piece.description == category; });
}

void addBonuses(Person& person, const Item& piece, int sign = 1) {
  addClamped(person.mhp, sign * piece.addHP);
  addClamped(person.mmp, sign * piece.addMP);
  addClamped(person.attack, sign * piece.addAttack);
  addClamped(person.defence, sign * piece.addDefence);
}

void removeBonuses(Person& person, const Item& piece) { addBonuses(person, piece, -1); }

// Puts on the first wearable piece of this name; false when there is none.
bool wearNamed(Console& console, Person& person, std::string_view name) {
  auto piece = std::find_if(person.gearBag.begin(), person.gearBag.end(), [&](const Item& item) {
    return isNamed(item, name) && item.isWearable();
  });
  if (piece == person.gearBag.end()) return false;
  if (wearsCategory(person, piece->description)) {
    console.show(kKindAlreadyWorn);
    return true;
  }
  addBonuses(person, *piece);
  person.worn.push_back(*piece);
  console.show(wornMessage(*piece));
  person.gearBag.erase(piece);
  return true;
}

// Every carried piece of this name changes places with the worn piece of its
// category; false when nothing was exchanged.
bool exchangeNamed(Person& person, std::string_view name) {
  bool exchanged = false;
  for (Item& carried : person.gearBag) {
    if (!isNamed(carried, name)) continue;
    auto worn = std::find_if(person.worn.begin(), person.worn.end(), [&](const Item& piece) {
      return piece.description == carried.description;
    });
    if (worn == person.worn.end()) continue;
    removeBonuses(person, *worn);
    std::swap(carried, *worn);
    addBonuses(person, *worn);
    exchanged = true;
  }
  return exchanged;
}

// The listing, and the pause; a bag too long for the window is paged first.
void viewBag(Console& console, size_t entries, const std::function<std::string(int)>& page) {
  const int count = bagPageCount(entries, kPauseRows);
  if (count == 1) {
    console.show(page(1));
    console.returnPause();
    return;
  }
  int shown = 1;
  turnPages(console, count, shown,
            [&](int number) { return page(number) + std::string(kPagesThenBack); });
}

// The gear bag over a name's prompt: a bag too long for the window is paged
// first, and the page the player stopped at stays above the prompt.
void listGearForName(Console& console, const Person& person) {
  const int count = bagPageCount(person.gearBag.size(), kNameRows);
  int page = 1;
  if (count > 1) {
    turnPages(console, count, page, [&](int number) {
      return gearBagPage(person, number, kNameRows) + std::string(kPagesThenOn);
    });
    console.clearScreen();
  }
  console.show(gearBagPage(person, page, kNameRows));
}

}  // namespace

void viewItemBag(Console& console, const Person& person) {
  viewBag(console, person.itemBag.size(),
          [&](int page) { return itemBagPage(person, page, kPauseRows); });
}

void viewGearBag(Console& console, const Person& person) {
  viewBag(console, person.gearBag.size(),
          [&](int page) { return gearBagPage(person, page, kPauseRows); });
}

void useItem(Console& console, Person& person, FightLog& log) {
  // A bag too long for the window is paged, A and D on the question; any
  // listed number is taken, whichever page is shown. A wrong number is told
  // on the page shown again.
  int page = 1;
  std::string_view failed;
  for (;;) {
    const int count = bagPageCount(person.itemBag.size(), kUseRows);
    if (count == 1) {
      console.show(showItemBag(person));
      console.show(kUseQuestion);
      if (console.readKey() != 'y') return;
    } else if (turnPages(console, count, page, [&](int number) {
                 return itemBagPage(person, number, kUseRows) + std::string(failed) +
                        std::string(kUseQuestion);
               }) != 'y') {
      return;
    }
    console.show(kWhichItem);
    int number = console.readChoice();
    // Every number below 1 names no entry; mapping them all to -1 keeps the
    // smallest int from overflowing.
    const int index = number > 0 ? number - 1 : -1;
    // The entry leaves the bag as it is used; the log tells what it was.
    const Item item = index >= 0 && index < static_cast<int>(person.itemBag.size())
                          ? *std::next(person.itemBag.begin(), index)
                          : Item();
    if (consumeItem(console, person, index)) {
      log.record(itemLine(person, item));
      console.show(kItemUsed);
      return;
    }
    failed = kItemNotUsed;
    if (count == 1) console.show(failed);
  }
}

bool consumeItem(Console& console, Person& person, int index) {
  if (index < 0 || index >= static_cast<int>(person.itemBag.size())) return false;
  auto entry = std::next(person.itemBag.begin(), index);
  console.show(entry->show());
  person.hp = std::min(clampToInt32(int64_t{person.hp} + entry->addHP), person.mhp);
  person.mp = std::min(clampToInt32(int64_t{person.mp} + entry->addMP), person.mmp);
  addClamped(person.defence, entry->addDefence);
  addClamped(person.attack, entry->addAttack);
  person.itemBag.erase(entry);
  return true;
}

void wearGear(Console& console, Person& person, std::string name) {
  // Without anything wearable no name could ever be found, so there is
  // nothing to ask for.
  if (std::none_of(person.gearBag.begin(), person.gearBag.end(),
                   [](const Item& item) { return item.isWearable(); })) {
    console.show(kNothingWearable);
    return;
  }
  while (!wearNamed(console, person, name)) {
    console.show(kNoSuchPiece);
    name = console.readWord();
    if (name == "0") return;
  }
}

void changeGear(Console& console, Person& person, std::string name) {
  while (!exchangeNamed(person, name)) {
    console.show(kNothingOfTheKindWorn);
    std::optional<int> choice = console.readNumber();
    if (choice == 1) {
      console.show(kNameAgain);
      name = console.readWord();
    } else {
      if (choice == 2) wearGear(console, person, name);
      return;
    }
  }
}

void wearPrompt(Console& console, Person& person) {
  listGearForName(console, person);
  console.show(kWearWhich);
  wearGear(console, person, console.readWord());
}

void changePrompt(Console& console, Person& person, char heroKey) {
  listGearForName(console, person);
  console.show(kChangeWhich);
  changeGear(console, person, console.readWord());
  console.show(showStatus(person, heroKey));
}
