/*
 * Plays the fight at a place, from the challenge to the rewards or the player's leaving. battle
 * sets up an Arena for each attempt and repeats battleTurn while it returns true. A turn passes
 * through normalAttack or castSkill, which return false once the target has fallen. False also
 * stands for flight, so battle looks at which side has exactly 0 hp to tell the outcomes apart.
 * That makes the order strict: hp is set to 0 at a fall, and the loser is not restored until
 * battle has looked.
 */
#include "game/battle.h"

#include <algorithm>

#include "console/fight_messages.h"
#include "console/screen_keys.h"
#include "game/equipment.h"
#include "game/game.h"
#include "text/number.h"

namespace {

constexpr int kExperiencePerLevel = 25;

// Armour takes its share first; a blow never heals.
int64_t damageAfterArmour(int32_t damage, const Person& target) {
  // Widened before subtracting, so that extreme values cannot overflow. An attack of 15 against a
  // defence of 5 leaves 10; against a defence of 20 it leaves 0, and the blow still uses the turn.
  return std::max<int64_t>(int64_t{damage} - target.defence, 0);
}

// A skill key for each of the hero's skills.
static_assert(keysOf(kFightKeys, FightAction::kSkill).size() ==
              std::tuple_size_v<decltype(Person::skills)>);

void announceWinner(const Person& winner, Arena& arena) {
  arena.console.show(fightPanels(arena));
  arena.console.show(winnerMessage(winner));
}

// `levels` level-ups at once. Each one only adds, and a sum that reaches the
// top of the range stays there, so this is the rule's one-at-a-time loop
// (a saved game of 2147483647 experience is 85 million of them).
void levelUp(Person& self, int64_t levels) {
  addClamped(self.lv, levels);
  addClamped(self.mhp, 25 * levels);
  addClamped(self.mmp, 10 * levels);
  addClamped(self.attack, levels);
  addClamped(self.defence, levels);
}

// False when the player leaves; true for another attempt.
bool askForAnotherAttempt(Console& console, const Person& opponent) {
  console.clearScreen();
  console.show(anotherAttemptScreen(opponent));
  int key = console.readKey();
  // N in either case means another attempt; any other key leaves.
  if (key == 'N' || key == 'n') return true;
  console.show(kLeftFightMessage);
  return false;
}

}  // namespace

std::string fightPanels(const Arena& arena) {
  return fightPanels(arena.player, arena.opponent, arena.heroKey);
}

// The choice must hold at least one character, and that a digit: "2" gives 2.
int skillNumber(std::string_view choice) { return choice[0] - '0'; }

bool normalAttack(Person& self, Person& target, Arena& arena) {
  arena.dice.reseed();
  int64_t damage = damageAfterArmour(self.attack, target);
  const bool doubled = arena.dice.draw(3) == 0;
  // Doubling comes after the armour's share: 15 against 5 becomes 20, not the 25 that doubling the
  // attack first would give.
  if (doubled) damage *= 2;
  addClamped(target.hp, -damage);
  arena.log.record(normalBlowLine(self, target, damage, doubled));
  if (target.hp > 0) return true;
  // A strong blow can take hp below zero, but battle recognises the fallen side by exactly 0.
  target.hp = 0;
  announceWinner(self, arena);
  self.restore();
  return false;
}

// The index counts from 0 and must lie within the caster's skills. Returns true while the target
// stands, also after a heal.
bool castSkill(Person& self, Person& target, int index, Arena& arena) {
  const Skill& skill = self.skills[static_cast<size_t>(index)];
  int32_t cost = skill.mp;
  int32_t heal = skill.hp;
  // Checked before any mana is spent: a caster who cannot pay strikes a normal blow instead, and
  // that blow decides the result.
  if (self.mp < cost) {
    arena.console.show(shortOfManaMessage(self));
    arena.log.record(shortOfManaLine(self, skill));
    return normalAttack(self, target, arena);
  }
  if (heal != 0) {
    addClamped(self.hp, heal);
    // The cost is widened before the minus sign, since the lowest 32-bit value has no positive
    // counterpart.
    addClamped(self.mp, -int64_t{cost});
    arena.console.show(healMessage(heal));
    // With 80 of 100 hp, a heal of 50 first makes 130 and is then cut to 100.
    if (self.hp > self.mhp) self.hp = self.mhp;
    arena.log.record(healLine(self, skill));
    return true;
  }
  // The caster's own attack plays no part in a skill, and there is no double blow.
  int64_t damage = damageAfterArmour(skill.attack, target);
  arena.console.show(skillCastMessage(self, skill, damage));
  addClamped(target.hp, -damage);
  addClamped(self.mp, -int64_t{cost});
  arena.log.record(skillBlowLine(self, target, skill, damage));
  if (target.hp > 0) return true;
  target.hp = 0;
  arena.console.clearScreen();
  announceWinner(self, arena);
  return false;
}

bool skillTurn(Arena& arena, std::string_view choice) {
  int n = skillNumber(choice);
  // Keys count skills from 1, the array from 0. An opponent felled here gets no answering turn.
  if (!castSkill(arena.player, arena.opponent, n - 1, arena)) return false;
  arena.dice.reseed();
  int k = arena.dice.draw(3);
  // The result is held back so that the panels are drawn again whether or not the player survived.
  bool playerStands = castSkill(arena.opponent, arena.player, k, arena);
  arena.console.clearScreen();
  arena.console.show(fightPanels(arena));
  return playerStands;
}

bool battleTurn(Arena& arena) {
  arena.console.show(fightPanels(arena));
  arena.console.show(battleMenu(arena.player));
  const int key = arena.console.readKey();
  arena.console.clearScreen();
  // Any key the fight does not list flees, as '0' does.
  switch (actionOf(kFightKeys, key).value_or(FightAction::kFlee)) {
    case FightAction::kAttack: {
      if (!normalAttack(arena.player, arena.opponent, arena)) return false;
      bool playerStands = normalAttack(arena.opponent, arena.player, arena);
      arena.console.show(fightPanels(arena));
      return playerStands;
    }
    case FightAction::kSkill: return skillTurn(arena, std::string(1, static_cast<char>(key)));
    case FightAction::kUseItem:
      // An item costs the turn: the opponent does not answer it.
      useItem(arena.console, arena.player, arena.log);
      return true;
    // The listed flee key and the unlisted keys meet below the switch.
    case FightAction::kFlee: break;
  }
  arena.log.record(fledLine(arena.player, arena.opponent));
  arena.console.show(kFledMessage);
  return false;
}

void collectRewards(Person& self, const Person& opponent, Console& console, Dice& dice) {
  dice.reseed();
  // The factor is the draw plus one: a draw of 2 turns an opponent's 20 money into 60. The product
  // is made in 64 bits, so it cannot overflow before being clamped.
  addClamped(self.money, int64_t{dice.draw(3) + 1} * opponent.money);
  addClamped(self.experience, opponent.experience);
  if (dice.draw(5) != 0) return;
  // Both items drop together or not at all, so the opponent's itemBag must hold at least two.
  const Item& first = opponent.itemBag[0];
  const Item& second = opponent.itemBag[1];
  self.takeItem(first);
  self.takeItem(second);
  console.show(dropsMessage(first, second));
}

void gainExperience(Person& self, char heroKey, Console& console) {
  if (self.experience < kExperiencePerLevel) {
    console.show(experienceToGoMessage(int64_t{kExperiencePerLevel} - self.experience));
    return;
  }
  // Whole levels are taken at once and the remainder is kept: 60 experience gives 2 levels and
  // leaves 10.
  int levels = self.experience / kExperiencePerLevel;
  self.experience -= kExperiencePerLevel * levels;
  levelUp(self, levels);
  // Restoring comes after levelUp, when the maxima have already grown.
  self.restore();
  console.clearScreen();
  console.show(levelUpScreen(self, heroKey));
}

void battle(Game& game, std::string name, char heroKey) {
  Console& console = game.console;
  Person& player = game.player;
  for (bool again = false;; again = true) {
    // A copy of the place: the guardian in the world keeps its full strength.
    Place place = findPlace(name, game.map);
    // Refers into this attempt's copy of the place, so the next attempt starts with a fresh
    // guardian.
    Person& opponent = place.boss;
    game.fightLog.record(again ? anotherAttemptLine(player, opponent)
                               : challengeLine(player, opponent, place.name));
    Arena arena{console, game.dice, player, opponent, heroKey, game.fightLog};
    do {
      console.clearScreen();
    } while (battleTurn(arena));
    if (opponent.hp == 0) {
      // Noted before the rewards, because the log reports differences: the money depends on a
      // draw, and sums may be clamped.
      const int64_t money = player.money;
      const int64_t level = player.lv;
      const size_t carried = player.itemBag.size() + player.gearBag.size();
      collectRewards(player, opponent, console, game.dice);
      gainExperience(player, heroKey, console);
      const bool drops = player.itemBag.size() + player.gearBag.size() != carried;
      game.fightLog.record(victoryLine(player, opponent, player.money - money, drops));
      if (player.lv != level) game.fightLog.record(levelUpLine(player, player.lv - level));
      // Each win adds the name, so a place won twice stands in the list twice.
      game.visitedPlaces.push_back(place.name);
      console.show(kVictoryPause);
      console.readKey();
      return;
    }
    // Must come before the restores, which would hide the defeat. After a flight the player still
    // has hp, and battleTurn has already logged it.
    if (player.hp == 0) game.fightLog.record(defeatLine(player, opponent));
    opponent.restore();
    player.restore();
    if (!askForAnotherAttempt(console, opponent)) {
      game.fightLog.record(leftFightLine(player));
      return;
    }
  }
}
