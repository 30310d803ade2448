#include "save/save_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "model/hero_names.h"
#include "text/utf8.h"

namespace {

class SaveWriter {
 public:
  void text(std::string_view value) {
    out_ += value;
    out_ += '\n';
  }
  void number(int64_t value) { text(std::to_string(value)); }
  void skill(const Skill& skill) {
    text(skill.name);
    number(skill.defence);
    number(skill.hp);
    number(skill.mp);
    number(skill.attack);
  }
  void item(const Item& item, bool withIdAndCost) {
    text(item.name);
    text(item.description);
    number(item.addAttack);
    number(item.addDefence);
    number(item.addHP);
    number(item.addMP);
    if (withIdAndCost) {
      number(item.id);
      number(item.cost);
    }
  }
  void items(const std::vector<Item>& bag, bool withIdAndCost) {
    number(static_cast<int64_t>(bag.size()));
    for (const Item& entry : bag) item(entry, withIdAndCost);
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Whether a text of the save is one the game can show as it is: UTF-8 without
// control characters (C0, DEL, C1). A name holding ESC or BEL would reach the
// terminal as a command when it is shown.
bool showable(std::string_view text) {
  while (!text.empty()) {
    // Printable ASCII, most of a save, needs no decoding.
    const char* plain = text.data();
    const char* end = plain + text.size();
    while (plain != end && *plain >= 0x20 && *plain < 0x7F) ++plain;
    text.remove_prefix(static_cast<size_t>(plain - text.data()));
    if (text.empty()) break;
    std::optional<Utf8Char> c = decodeUtf8(text);
    if (!c || c->code < 0x20 || (c->code >= 0x7F && c->code <= 0x9F)) return false;
    text.remove_prefix(c->length);
  }
  return true;
}

// Hands out the lines of a save one value at a time. The first fault sticks:
// every later read gives a harmless default, and the caller asks failed() once
// at the end instead of after every value.
class SaveReader {
 public:
  explicit SaveReader(std::string_view text)
      : rest_(text), linesLeft_(std::count(text.begin(), text.end(), '\n')) {
    if (!text.ends_with('\n')) ++linesLeft_;  // a last line without its line end
  }

  bool failed() const { return failed_; }
  void fail() { failed_ = true; }

  std::string text() {
    if (failed_ || linesLeft_ == 0) {
      failed_ = true;
      return {};
    }
    std::string_view line = nextLine();
    // Saves written on Windows end their lines in CR LF; any other CR is a
    // control character like the rest.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!showable(line)) {
      failed_ = true;
      return {};
    }
    return std::string(line);
  }

  template <typename Int>
  Int number() {
    std::string value = text();
    Int result = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
      failed_ = true;
      return 0;
    }
    return result;
  }

  // A count of entries that take `linesPerEntry` lines each. It is checked
  // against the lines left before anything is reserved for it.
  size_t count(size_t linesPerEntry) {
    int32_t value = number<int32_t>();
    if (value < 0 || static_cast<uint64_t>(value) * linesPerEntry > linesLeft_) {
      failed_ = true;
      return 0;
    }
    return static_cast<size_t>(value);
  }

  char heroKey() {
    std::string value = text();
    if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
      failed_ = true;
      return '1';
    }
    return value[0];
  }

  // An editor may leave empty lines at the end; anything else is not a save.
  void expectEnd() {
    while (linesLeft_ > 0) {
      if (nextLine().find_first_not_of(" \t\r") != std::string_view::npos) failed_ = true;
    }
  }

 private:
  std::string_view nextLine() {
    size_t end = std::min(rest_.find('\n'), rest_.size());
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    --linesLeft_;
    return line;
  }

  std::string_view rest_;
  size_t linesLeft_;
  bool failed_ = false;
};

Skill readSkill(SaveReader& in) {
  Skill skill;
  skill.name = in.text();
  skill.defence = in.number<int32_t>();
  skill.hp = in.number<int32_t>();
  skill.mp = in.number<int32_t>();
  skill.attack = in.number<int32_t>();
  return skill;
}

Item readItem(SaveReader& in, bool withIdAndCost) {
  std::string name = in.text();
  std::string description = in.text();
  int16_t addAttack = in.number<int16_t>();
  int16_t addDefence = in.number<int16_t>();
  int16_t addHP = in.number<int16_t>();
  int16_t addMP = in.number<int16_t>();
  if (!withIdAndCost) {
    return Item(std::move(name), std::move(description), addAttack, addDefence, addHP, addMP);
  }
  int16_t id = in.number<int16_t>();
  int16_t cost = in.number<int16_t>();
  return Item(std::move(name), std::move(description), addAttack, addDefence, addHP, addMP, id,
              cost);
}

constexpr size_t kLinesPerBagItem = 6;
constexpr size_t kLinesPerGearItem = 8;

}  // namespace

std::string formatSave(const SaveData& save) {
  const Person& player = save.player;
  SaveWriter out;
  out.text(player.name);
  out.number(player.money);
  out.number(player.lv);
  out.number(player.experience);
  out.number(player.hp);
  out.number(player.mhp);
  out.number(player.mp);
  out.number(player.mmp);
  out.number(player.defence);
  out.number(player.attack);
  for (const Skill& skill : player.skills) out.skill(skill);
  out.number(static_cast<int64_t>(save.visitedPlaces.size()));
  for (const std::string& place : save.visitedPlaces) out.text(place);
  out.items(player.itemBag, false);
  out.items(player.gearBag, true);
  out.items(player.worn, true);
  out.text(std::string_view(&save.heroCursor, 1));
  return out.take();
}

LoadResult parseSave(std::string_view utf8) {
  if (utf8.empty()) return {.status = LoadResult::kEmpty, .data = {}};
  SaveReader in(utf8);
  SaveData save;
  Person& player = save.player;

  player.name = in.text();
  // The game finds the home place by the hero's name, so a save of any other
  // name cannot be continued.
  if (std::find(kHeroNames.begin(), kHeroNames.end(), player.name) == kHeroNames.end()) in.fail();
  int32_t money = in.number<int32_t>();
  int32_t lv = in.number<int32_t>();
  int32_t experience = in.number<int32_t>();
  player.hp = in.number<int32_t>();
  int32_t mhp = in.number<int32_t>();
  player.mp = in.number<int32_t>();
  int32_t mmp = in.number<int32_t>();
  player.defence = in.number<int32_t>();
  player.attack = in.number<int32_t>();
  for (int slot = 0; slot < 3; ++slot) player.setSkill(readSkill(in), slot);

  size_t places = in.count(1);
  save.visitedPlaces.reserve(places);
  for (size_t i = 0; i < places; ++i) save.visitedPlaces.push_back(in.text());
  player.restoreStats(money, lv, experience, mhp, mmp);

  size_t bagItems = in.count(kLinesPerBagItem);
  for (size_t i = 0; i < bagItems; ++i) player.addItem(readItem(in, false));
  size_t gearItems = in.count(kLinesPerGearItem);
  for (size_t i = 0; i < gearItems; ++i) player.addGear(readItem(in, true));
  size_t wornItems = in.count(kLinesPerGearItem);
  for (size_t i = 0; i < wornItems; ++i) player.worn.push_back(readItem(in, true));

  save.heroCursor = in.heroKey();
  in.expectEnd();
  if (in.failed()) return {.status = LoadResult::kDamaged, .data = {}};
  return {.status = LoadResult::kOk, .data = std::move(save)};
}

SaveBytes encodeSave(const SaveData& save, const GbkCodec& codec) {
  std::optional<std::string> bytes = codec.toGbk(formatSave(save), GbkPolicy::kStrict);
  if (!bytes) return {.bytes = {}, .problem = "存档中有无法写成GBK的文字"};
  if (bytes->size() > kLargestSave) {
    return {.bytes = {},
            .problem = "存档有" + std::to_string(bytes->size()) + "字节，超过了存档的上限" +
                       std::to_string(kLargestSave) + "字节"};
  }
  return {.bytes = std::move(*bytes), .problem = {}};
}

LoadResult decodeSave(std::string_view bytes, const GbkCodec& codec) {
  if (bytes.size() > kLargestSave) return {.status = LoadResult::kDamaged, .data = {}};
  std::optional<std::string> text = codec.toUtf8(bytes, GbkPolicy::kStrict);
  if (!text) return {.status = LoadResult::kDamaged, .data = {}};
  return parseSave(*text);
}
