#include "console/bag_listing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "text/number.h"

namespace {

constexpr std::string_view kItemBagHeading = " 的物品背包中有：";
constexpr std::string_view kItemNumberEnd = ".";
constexpr std::string_view kGearBagHeading = " 的装备背包中有以下物品：";
constexpr std::string_view kGearNumberEnd = ". ";

void appendHeadingLine(std::string& out, const Person& person, std::string_view heading) {
  out += "玩家 ";
  out += person.name;
  out += heading;
  out += '\n';
}

// The lines of bag[first, last), numbered from one.
void appendLines(std::string& out, const std::vector<Item>& bag, size_t first, size_t last,
                 std::string_view afterNumber) {
  for (size_t i = first; i < last; ++i) {
    appendNumber(out, static_cast<int64_t>(i + 1));
    out += afterNumber;
    bag[i].appendShown(out);
  }
}

std::string bagListing(const Person& person, std::string_view heading, const std::vector<Item>& bag,
                       std::string_view afterNumber) {
  std::string out;
  out.reserve(64 + 48 * bag.size());
  appendHeadingLine(out, person, heading);
  appendLines(out, bag, 0, bag.size(), afterNumber);
  return out;
}

}  // namespace

// The item numbers are what the player types to use one.
std::string showItemBag(const Person& person) {
  return bagListing(person, kItemBagHeading, person.itemBag, kItemNumberEnd);
}

std::string showGearBag(const Person& person) {
  return bagListing(person, kGearBagHeading, person.gearBag, kGearNumberEnd);
}

namespace {

// The four bonuses side by side, compared as one word.
static_assert(offsetof(Item, addDefence) == offsetof(Item, addAttack) + 2 &&
              offsetof(Item, addHP) == offsetof(Item, addAttack) + 4 &&
              offsetof(Item, addMP) == offsetof(Item, addAttack) + 6);

template <typename Word>
Word wordAt(const char* bytes) {
  Word value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Whether two names of the same length, from one to two words long, are the
// same: names of items are a few characters, compared as the two words at
// their ends.
template <typename Word>
bool sameWords(std::string_view a, std::string_view b) {
  size_t last = a.size() - sizeof(Word);
  return wordAt<Word>(a.data()) == wordAt<Word>(b.data()) &&
         wordAt<Word>(a.data() + last) == wordAt<Word>(b.data() + last);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() >= 8 && a.size() <= 16) return sameWords<uint64_t>(a, b);
  if (a.size() >= 4 && a.size() < 8) return sameWords<uint32_t>(a, b);
  return a == b;
}

// Whether the listing shows the two items alike: the name and the bonuses
// decide the line, the bonuses cheaper to compare first.
bool listedAlike(const Item& a, const Item& b) {
  return std::memcmp(&a.addAttack, &b.addAttack, 4 * sizeof a.addAttack) == 0 &&
         sameName(a.name, b.name);
}

}  // namespace

void BagListing::print(Console& console, const Person& person) {
  const std::vector<Item>& bag = bag_ == Bag::kItems ? person.itemBag : person.gearBag;
  std::string_view afterNumber = bag_ == Bag::kItems ? kItemNumberEnd : kGearNumberEnd;
  console.printBuilt([&](std::string& out) {
    appendHeadingLine(out, person, bag_ == Bag::kItems ? kItemBagHeading : kGearBagHeading);
  });
  auto [changed, unused] =
      std::mismatch(listed_.begin(), listed_.end(), bag.begin(), bag.end(), listedAlike);
  auto same = static_cast<size_t>(changed - listed_.begin());
  listed_.erase(changed, listed_.end());
  listed_.insert(listed_.end(), bag.begin() + static_cast<std::ptrdiff_t>(same), bag.end());
  blocks_.resize((bag.size() + kItemsPerBlock - 1) / kItemsPerBlock);
  for (size_t block = same / kItemsPerBlock; block < blocks_.size(); ++block) {
    size_t first = block * kItemsPerBlock;
    blocks_[block].clear();
    appendLines(blocks_[block], bag, first, std::min(first + kItemsPerBlock, bag.size()),
                afterNumber);
  }
  for (const std::string& block : blocks_) console.printPicture(block);
}

void printItemBag(Console& console, const Person& person) {
  console.itemBagListing().print(console, person);
}

void printGearBag(Console& console, const Person& person) {
  console.gearBagListing().print(console, person);
}
