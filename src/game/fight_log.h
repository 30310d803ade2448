#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/event_sink.h"
#include "model/item.h"
#include "model/person.h"
#include "model/skill.h"

// The fight log (战斗记录): what happened in this session's fights and in the
// shop, newest last, kept in memory only (the save never holds it). Every
// line also goes to the sink, when there is one, as it happens.
class FightLog {
 public:
  static constexpr size_t kKept = 200;

  // Keeps the line, dropping the oldest one past kKept, and hands it on.
  void record(std::string line);
  const std::deque<std::string>& lines() const { return lines_; }
  // From now on every line goes there as well; nullptr: nowhere.
  void setSink(EventSink* sink) { sink_ = sink; }

 private:
  std::deque<std::string> lines_;
  EventSink* sink_ = nullptr;
};

// The log's lines, in the game's words. Names are shown without the blanks
// that pad them for the tables; health is never shown below 0.
std::string challengeLine(const Person& player, const Person& opponent, std::string_view place);
std::string anotherAttemptLine(const Person& player, const Person& opponent);
std::string normalBlowLine(const Person& striker, const Person& target, int64_t damage,
                           bool doubled);
std::string skillBlowLine(const Person& caster, const Person& target, const Skill& skill,
                          int64_t damage);
std::string healLine(const Person& caster, const Skill& skill);
std::string shortOfManaLine(const Person& caster, const Skill& skill);
// `user` as the item left it.
std::string itemLine(const Person& user, const Item& item);
std::string fledLine(const Person& player, const Person& opponent);
std::string defeatLine(const Person& player, const Person& opponent);
std::string leftFightLine(const Person& player);
// `drops`: the opponent's two drops came with it.
std::string victoryLine(const Person& player, const Person& opponent, int64_t coins, bool drops);
// `player` at its new level, `levels` gained at once.
std::string levelUpLine(const Person& player, int64_t levels);
// `player` as the purchase left it.
std::string purchaseLine(const Person& player, const Item& good);
std::string refusedPurchaseLine(const Person& player, const Item& good);
