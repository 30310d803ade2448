/*
 * Builds the progress screen as one string: heading, counts, last guardian, then the places. Each
 * place becomes one entry, and the entries are laid out in two columns that read downwards.
 * Padding goes by display width, so Chinese names line up.
 */
#include "console/progress_screen.h"

#include "console/colour.h"
#include "text/number.h"
#include "text/width.h"

namespace {

constexpr int kPlaceColumns = 12;
constexpr int kGuardianColumns = 20;
constexpr int kEntryColumns = 58;

std::string entry(const PlaceProgress& place) {
  std::string out = place.victories > 0 ? "● " : "○ ";
  out += padRight(place.place, kPlaceColumns);
  // No padding here: a left-hand entry is padded by the caller, and a right-hand one ends its
  // line.
  if (place.victories == 0) return out + std::string(place.guardian);
  out += padRight(place.guardian, kGuardianColumns);
  out += "胜";
  appendNumber(out, place.victories);
  out += "次";
  return out;
}

}  // namespace

std::string progressScreen(const Person& hero, const Progress& progress) {
  std::string out;
  appendColoured(out, Colour::kCyan, " 战绩");
  out += "\n【";
  out += hero.name;
  out += "】LV.";
  appendNumber(out, hero.lv);
  out += "  金币：";
  appendNumber(out, hero.money);
  out += "\n已击败的守护者：";
  appendNumber(out, progress.guardiansBeaten);
  out += '/';
  appendNumber(out, progress.guardians);
  out += "\n最后的守护者：";
  appendColoured(out, Colour::kGreen, progress.lastGuardian);
  out += "（";
  out += progress.lastPlace;
  out += progress.lastBeaten ? "）已被击败！\n\n" : "）尚未被击败\n\n";
  // Rounds up, so an odd place goes left: 3 places make 2 rows, pairing index 0 with 2 and leaving
  // 1 alone.
  const size_t rows = (progress.places.size() + 1) / 2;
  for (size_t row = 0; row < rows; ++row) {
    std::string left = entry(progress.places[row]);
    if (row + rows < progress.places.size()) {
      out += padRight(left, kEntryColumns);
      out += entry(progress.places[row + rows]);
    } else {
      out += left;
    }
    out += '\n';
  }
  out += "\n●：在这个地点战胜过守护者，后面是胜利的次数  ○：还没有\n按0返回";
  return out;
}
