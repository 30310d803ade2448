#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/bag_listing.h"
#include "console/colour.h"
#include "console/terminal.h"

// Thrown when the input has ended (or the run must end on a signal); it
// unwinds to the top of the run, which decides what to keep.
struct InputClosed {};

// Lines shown on screen after screen that change only now and then: the
// console keeps each one from one showing to the next (see printKept).
enum class KeptLine {
  kStatusHeading,   // the status panel's heading and gauges
  kStatusSkills,    // the names in the status panel's skill box
  kPlace,           // where the player is and who stands there
  kFighterPanel,    // the hero's panel in a fight, drawn after every blow and for the next turn
  kOpponentPanel,   // the opponent's panel beside it
  kHeroSkills,      // the rows of the hero's skill table
  kGuardianSkills,  // the rows of the skill table of the place's guardian
};
inline constexpr size_t kKeptLines = 7;
static_assert(static_cast<size_t>(KeptLine::kGuardianSkills) + 1 == kKeptLines);

// What the game code talks to. Keys are read straight from the terminal;
// typed words and numbers come from the current typed line, and what an
// extraction leaves of that line stays here for the next word or number.
class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  void print(std::string_view text) { terminal_.write(text); }
  // For text kept by its drawer and shown again and again (see Terminal): a
  // picture that may change where it lives (a bag's listing, a shop page).
  void printPicture(std::string_view text) { terminal_.write(text); }
  // For a picture that lives unchanged as long as the program (see Terminal):
  // a constant line that comes back on every pass of a menu, a map or a
  // portrait drawn once.
  void printFixedPicture(std::string_view text) { terminal_.write(text); }
  void colour(Colour colour, std::string_view text);
  // Prints what `build` appends to the console's own room for a line. The
  // room is kept from print to print, so a line put together from pieces
  // costs no string of its own. `build` only appends: it prints nothing.
  template <typename Build>
  void printBuilt(Build build) {
    line_.clear();
    build(line_);
    print(line_);
  }
  // The same for one of the kept lines: it is built again in a room of its
  // own and goes out as a picture, so when it comes out as it did the last
  // time the terminal only checks it instead of encoding it again.
  template <typename Build>
  void printKept(KeptLine line, Build build) {
    std::string& room = kept_[static_cast<size_t>(line)];
    room.clear();
    build(room);
    printPicture(room);
  }
  void clearScreen() { terminal_.clear(); }
  void moveCursor(int row, int column);

  int readKey();
  // A word of the typed input: blanks and line ends before it are skipped.
  std::string readWord();
  // A whole number of the typed input, as a formatted extraction reads it.
  // Empty when what stands there is no number; the rest of that line is then
  // dropped, so the next read starts on a fresh line.
  std::optional<int> readNumber();
  // "请输入你选择的序号：" until a number is typed.
  int readChoice();

  void returnPause();
  void continuePause();

  // The bag listings this console showed last, kept for the next showing.
  BagListing& itemBagListing() { return itemBagListing_; }
  BagListing& gearBagListing() { return gearBagListing_; }

 private:
  // Makes sure something other than blanks waits in the typed input.
  void skipBlanks();

  Terminal& terminal_;
  std::string pending_;  // the rest of the last typed line, its line end included
  std::string line_;     // the room of printBuilt
  std::array<std::string, kKeptLines> kept_;
  BagListing itemBagListing_{BagListing::Bag::kItems};
  BagListing gearBagListing_{BagListing::Bag::kGear};
};

// '1' gives 1, '2' gives 2, '3' gives 3.
constexpr int keyNumber(int key) { return key - '0'; }
