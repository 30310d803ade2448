#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/item.h"
#include "model/person.h"

class Console;

// The bag listings, built whole.
std::string showItemBag(const Person& person);
std::string showGearBag(const Person& person);
// The same, printed from the listings the console keeps (see BagListing).
void printItemBag(Console& console, const Person& person);
void printGearBag(Console& console, const Person& person);

// A bag's listing kept between showings. Bags run to hundreds of items and
// are listed on far more passes than they change, so the lines are kept in
// blocks that go to the terminal as pictures, and only the blocks from the
// first item that differs from the last showing are built again.
class BagListing {
 public:
  enum class Bag { kItems, kGear };
  explicit BagListing(Bag bag) : bag_(bag) {}

  // Prints what the listing of this kind of bag is for `person`.
  void print(Console& console, const Person& person);

  static constexpr size_t kItemsPerBlock = 16;

 private:
  Bag bag_;
  std::vector<Item> listed_;         // the bag as it was last shown
  std::vector<std::string> blocks_;  // its lines, kItemsPerBlock to a block
};
