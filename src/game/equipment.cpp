#include "game/equipment.h"

#include <algorithm>
#include <iterator>

#include "console/bag_listing.h"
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
    console.print("已穿戴该属性的装备：error！\n");
    return true;
  }
  addBonuses(person, *piece);
  person.worn.push_back(*piece);
  console.print(piece->description == kWeapon ? "穿戴成功!\n" : "穿戴成功\n");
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

// The rows a screen keeps under a bag's listing: the return pause (a blank
// row, its line and the row its key is waited on); the use's question, the
// number's question and its prompt, and a wrong number's line; a name's
// prompt, the name typed, and a wrong name's two lines.
constexpr int kPauseRows = 3;
constexpr int kUseRows = 4;
constexpr int kNameRows = 4;

// The listing, and the pause; a bag too long for the window is paged first.
void viewBag(Console& console, size_t entries, const std::function<std::string(int)>& page) {
  const int count = bagPageCount(entries, kPauseRows);
  if (count == 1) {
    console.print(page(1));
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
  console.print(gearBagPage(person, page, kNameRows));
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
      console.print(showItemBag(person));
      console.print("是否使用物品(y/n)\n");
      if (console.readKey() != 'y') return;
    } else if (turnPages(console, count, page, [&](int number) {
                 return itemBagPage(person, number, kUseRows) + std::string(failed) +
                        "是否使用物品(y/n)\n";
               }) != 'y') {
      return;
    }
    console.print("选择使用物品序号\n");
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
      console.print("使用成功\n");
      return;
    }
    failed = "使用失败,重新选择使用物品序号\n";
    if (count == 1) console.print(failed);
  }
}

bool consumeItem(Console& console, Person& person, int index) {
  if (index < 0 || index >= static_cast<int>(person.itemBag.size())) return false;
  auto entry = std::next(person.itemBag.begin(), index);
  console.print(entry->show());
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
    console.print("装备背包中没有可穿戴的装备！\n");
    return;
  }
  while (!wearNamed(console, person, name)) {
    console.print("没有找到该装备!\n请重新输入（输入0返回）：");
    name = console.readWord();
    if (name == "0") return;
  }
}

void changeGear(Console& console, Person& person, std::string name) {
  while (!exchangeNamed(person, name)) {
    console.print("未穿戴该类型装备，请重新更改，或进入穿戴页面进行穿戴！！！\n");
    console.print("1.重新更改  2.选择穿戴\n");
    std::optional<int> choice = console.readNumber();
    if (choice == 1) {
      console.print("请输入正确装备名称：");
      name = console.readWord();
    } else {
      if (choice == 2) wearGear(console, person, name);
      return;
    }
  }
}

void wearPrompt(Console& console, Person& person) {
  listGearForName(console, person);
  console.print("请输入你想穿戴的装备名字：\n");
  wearGear(console, person, console.readWord());
}

void changePrompt(Console& console, Person& person, char heroKey) {
  listGearForName(console, person);
  console.print("请选择你想使用的装备名称：\n");
  changeGear(console, person, console.readWord());
  console.print(showStatus(person, heroKey));
}
