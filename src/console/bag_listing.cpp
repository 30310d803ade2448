#include "console/bag_listing.h"

#include <string_view>
#include <vector>

#include "text/number.h"

namespace {

std::string bagListing(const Person& person, std::string_view heading, const std::vector<Item>& bag,
                       std::string_view afterNumber) {
  std::string out;
  out.reserve(64 + 48 * bag.size());  // bags run to hundreds of items
  out += "玩家 ";
  out += person.name;
  out += heading;
  out += '\n';
  for (size_t i = 0; i < bag.size(); ++i) {
    appendNumber(out, static_cast<int64_t>(i + 1));
    out += afterNumber;
    out += bag[i].show();
  }
  return out;
}

}  // namespace

// The item numbers are what the player types to use one.
std::string showItemBag(const Person& person) {
  return bagListing(person, " 的物品背包中有：", person.itemBag, ".");
}

std::string showGearBag(const Person& person) {
  return bagListing(person, " 的装备背包中有以下物品：", person.gearBag, ". ");
}
