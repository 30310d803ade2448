/*
 * Builds characters, reloads their saved numbers and sorts what they pick up into two bags.
 */
#include "model/person.h"

// Skill's constructor takes health first, though its fields are declared in another order; all
// four numbers are int32_t, so swapped arguments would still compile.
Person::Person(std::string name, int32_t hp, int32_t mhp, int32_t defence, int32_t attack,
               int32_t mp, int32_t mmp, int32_t lv, int32_t experience, int32_t money,
               const Skill& skill1, const Skill& skill2, const Skill& skill3)
    : Skill(std::move(name), hp, defence, attack, mp),
      lv(lv),
      mhp(mhp),
      mmp(mmp),
      experience(experience),
      money(money),
      skills{skill1, skill2, skill3} {}

Person::Person(std::string name, int32_t hp, int32_t mhp, int32_t defence, int32_t attack,
               int32_t mp, int32_t mmp, int32_t lv, int32_t experience, int32_t money,
               const Skill& skill1, const Skill& skill2, const Skill& skill3, const Item& drop1,
               const Item& drop2)
    : Person(std::move(name), hp, mhp, defence, attack, mp, mmp, lv, experience, money, skill1,
             skill2, skill3) {
  // Drops skip takeItem's sorting: even a weapon lands in the item bag here.
  addItem(drop1);
  addItem(drop2);
}

// Current health and mana stay untouched, even when they exceed the new maxima.
void Person::restoreStats(int32_t money_, int32_t lv_, int32_t experience_, int32_t mhp_,
                          int32_t mmp_) {
  money = money_;
  lv = lv_;
  experience = experience_;
  mhp = mhp_;
  mmp = mmp_;
}

void Person::takeItem(const Item& item) {
  if (item.isConsumable()) {
    addItem(item);
  } else {
    addGear(item);
  }
}
