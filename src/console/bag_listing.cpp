#include "console/bag_listing.h"

#include <algorithm>
#include <vector>

#include "console/page_line.h"
#include "console/screen_size.h"
#include "text/number.h"

namespace {

constexpr std::string_view kItemHeading = " 的物品背包中有：";
constexpr std::string_view kGearHeading = " 的装备背包中有以下物品：";
// The item numbers are what the player types to use one.
constexpr std::string_view kAfterItemNumber = ".";
constexpr std::string_view kAfterGearNumber = ". ";

// The heading and the entries from `first` (from 0) up to `end`.
std::string bagListing(const Person& person, std::string_view heading, const std::vector<Item>& bag,
                       std::string_view afterNumber, size_t first, size_t end) {
  std::string out;
  out.reserve(64 + 48 * (end - first));  // bags run to hundreds of items
  out += "玩家 ";
  out += person.name;
  out += heading;
  out += '\n';
  for (size_t i = first; i < end; ++i) {
    appendNumber(out, static_cast<int64_t>(i + 1));
    out += afterNumber;
    out += bag[i].show();
  }
  return out;
}

// A page holds what the window leaves under the heading and over the page
// line and the rows kept below; at least one entry, whatever is kept.
size_t entriesPerPage(int rowsBelow) {
  return static_cast<size_t>(std::max(1, kScreenRows - 2 - rowsBelow));
}

bool fits(size_t entries, int rowsBelow) {
  return static_cast<int64_t>(entries) + 1 + rowsBelow <= kScreenRows;
}

std::string bagPage(const Person& person, std::string_view heading, const std::vector<Item>& bag,
                    std::string_view afterNumber, int page, int rowsBelow) {
  if (fits(bag.size(), rowsBelow)) {
    return bagListing(person, heading, bag, afterNumber, 0, bag.size());
  }
  const int count = bagPageCount(bag.size(), rowsBelow);
  page = std::clamp(page, 1, count);
  const size_t first = static_cast<size_t>(page - 1) * entriesPerPage(rowsBelow);
  const size_t end = std::min(bag.size(), first + entriesPerPage(rowsBelow));
  std::string out = bagListing(person, heading, bag, afterNumber, first, end);
  appendPageLine(out, page, count);
  return out;
}

}  // namespace

std::string showItemBag(const Person& person) {
  return bagListing(person, kItemHeading, person.itemBag, kAfterItemNumber, 0,
                    person.itemBag.size());
}

std::string showGearBag(const Person& person) {
  return bagListing(person, kGearHeading, person.gearBag, kAfterGearNumber, 0,
                    person.gearBag.size());
}

int bagPageCount(size_t entries, int rowsBelow) {
  if (fits(entries, rowsBelow)) return 1;
  const size_t perPage = entriesPerPage(rowsBelow);
  return static_cast<int>((entries + perPage - 1) / perPage);
}

std::string itemBagPage(const Person& person, int page, int rowsBelow) {
  return bagPage(person, kItemHeading, person.itemBag, kAfterItemNumber, page, rowsBelow);
}

std::string gearBagPage(const Person& person, int page, int rowsBelow) {
  return bagPage(person, kGearHeading, person.gearBag, kAfterGearNumber, page, rowsBelow);
}
