#pragma once

// What a failed comparison of the model's records prints: each as the
// constructor call that would build it, texts in quotes (a padded name shows
// its blanks), instead of the bytes of the object.

#include <ostream>
#include <string_view>
#include <vector>

#include "model/item.h"
#include "model/person.h"
#include "model/skill.h"

namespace printers {

inline void quoted(std::ostream& out, std::string_view text) { out << '"' << text << '"'; }

inline void items(std::ostream& out, std::string_view bag, const std::vector<Item>& entries);

}  // namespace printers

inline void PrintTo(const Item& item, std::ostream* out) {
  *out << "Item(";
  printers::quoted(*out, item.name);
  *out << ", ";
  printers::quoted(*out, item.description);
  *out << ", " << item.addAttack << ", " << item.addDefence << ", " << item.addHP << ", "
       << item.addMP << ", " << item.id << ", " << item.cost << ")";
}

// In the constructor's order: health first.
inline void PrintTo(const Skill& skill, std::ostream* out) {
  *out << "Skill(";
  printers::quoted(*out, skill.name);
  *out << ", " << skill.hp << ", " << skill.defence << ", " << skill.attack << ", " << skill.mp
       << ")";
}

inline void printers::items(std::ostream& out, std::string_view bag,
                            const std::vector<Item>& entries) {
  out << "\n  " << bag << ":";
  if (entries.empty()) out << " (empty)";
  for (const Item& item : entries) {
    out << "\n    ";
    PrintTo(item, &out);
  }
}

inline void PrintTo(const Person& person, std::ostream* out) {
  *out << "Person(";
  printers::quoted(*out, person.name);
  *out << ", hp " << person.hp << "/" << person.mhp << ", mp " << person.mp << "/" << person.mmp
       << ", defence " << person.defence << ", attack " << person.attack << ", lv " << person.lv
       << ", experience " << person.experience << ", money " << person.money << ")";
  for (const Skill& skill : person.skills) {
    *out << "\n  ";
    PrintTo(skill, out);
  }
  printers::items(*out, "itemBag", person.itemBag);
  printers::items(*out, "gearBag", person.gearBag);
  printers::items(*out, "worn", person.worn);
}
