#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "model/item.h"
#include "model/person.h"

// The bag listings.
std::string showItemBag(const Person& person);
std::string showGearBag(const Person& person);
// The same, printed from listings kept between showings (see BagListing).
void printItemBag(Console& console, const Person& person);
void printGearBag(Console& console, const Person& person);

// A bag's listing kept between showings. Bags run to hundreds of items and
// are listed on far more passes than they change, so the lines are kept in
// blocks that go to the terminal as pictures, and only the blocks from the
// first item that differs from the last showing are built again.
class BagListing {
 public:
  // Both texts are the game's own and live as long as the program.
  BagListing(std::string_view heading, std::string_view afterNumber)
      : heading_(heading), afterNumber_(afterNumber) {}

  // Prints what the listing of `bag` under `person`'s name is.
  void print(Console& console, const Person& person, const std::vector<Item>& bag);

  static constexpr size_t kItemsPerBlock = 32;

 private:
  std::string_view heading_;
  std::string_view afterNumber_;
  std::vector<Item> listed_;         // the bag as it was last shown
  std::vector<std::string> blocks_;  // its lines, kItemsPerBlock to a block
};

// The blanks after a number in a skill-table cell.
std::string padNumber(int n);
// The 42-column table of a character's three skills.
std::string showSkills(const Person& person);
// The same, printed with the table's lines as pictures.
void printSkills(Console& console, const Person& person);

// The blanks after a number in a shop cell.
std::string shopPadding(int n);
