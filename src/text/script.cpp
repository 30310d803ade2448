#include "text/script.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "text/utf8.h"

namespace {

// A key and its values, in the text of their table: the key starts at `at`,
// each value follows the one before.
struct ScriptEntry {
  uint32_t at;
  uint8_t keyLength;
  uint8_t valueLength[2];
};

#include "text/script_tables.inc"

// The common Chinese characters (U+4E00 to U+9FFF), where nearly every key
// starts, are found by their code in a table; the others by a search.
constexpr char32_t kIndexedFirst = 0x4E00;
constexpr char32_t kIndexedEnd = 0xA000;
using Index = std::array<uint16_t, kIndexedEnd - kIndexedFirst>;

// A dictionary as OpenCC matches it: at each place the longest key that
// starts there. Its entries come grouped by their first character, in code
// order, the longest key of a group first.
class Dictionary {
 public:
  // `column`: which of an entry's values this dictionary gives.
  template <size_t N, size_t M>
  constexpr Dictionary(const ScriptEntry (&entries)[N], const char (&text)[M], int column,
                       const Index* index = nullptr)
      : entries_(entries), text_(text, M - 1), column_(column), index_(index) {}

  constexpr std::string_view key(const ScriptEntry& entry) const {
    return text_.substr(entry.at, entry.keyLength);
  }
  std::string_view value(const ScriptEntry& entry) const {
    size_t at = entry.at + entry.keyLength + (column_ == 1 ? entry.valueLength[0] : 0);
    return text_.substr(at, entry.valueLength[column_]);
  }

  // The longest entry whose key starts `text`, whose first character is
  // `code`, `length` bytes long.
  const ScriptEntry* match(std::string_view text, char32_t code, size_t length) const {
    std::string_view first = text.substr(0, length);
    for (size_t i = groupOf(code); i < entries_.size() && key(entries_[i]).starts_with(first);
         ++i) {
      if (text.starts_with(key(entries_[i]))) return &entries_[i];
    }
    return nullptr;
  }

  // Where the group of each character starts, for `index`.
  constexpr Index makeIndex() const {
    Index index{};
    for (size_t i = entries_.size(); i-- > 0;) {
      char32_t code = firstCode(i);
      if (code >= kIndexedFirst && code < kIndexedEnd) {
        index[code - kIndexedFirst] = static_cast<uint16_t>(i + 1);
      }
    }
    return index;
  }

 private:
  constexpr char32_t firstCode(size_t i) const { return decodeUtf8(key(entries_[i]))->code; }

  // Where the group of `code` starts, or the end when it has none.
  size_t groupOf(char32_t code) const {
    if (index_ && code >= kIndexedFirst && code < kIndexedEnd) {
      uint16_t at = (*index_)[code - kIndexedFirst];
      return at == 0 ? entries_.size() : at - 1u;
    }
    size_t low = 0;
    size_t high = entries_.size();
    while (low < high) {
      size_t middle = (low + high) / 2;
      if (firstCode(middle) < code) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low < entries_.size() && firstCode(low) == code ? low : entries_.size();
  }

  std::span<const ScriptEntry> entries_;
  std::string_view text_;
  int column_;
  const Index* index_;  // none: every group is searched for
};

static_assert(std::size(kToTraditional) < 0xFFFF);

// Every screen goes through the table to Traditional characters, so it has
// an index; what is typed, a few words now and then, is searched for.
constexpr Index kToTraditionalIndex = Dictionary(kToTraditional, kToTraditionalText, 0).makeIndex();
constexpr Dictionary kToTaiwan(kToTraditional, kToTraditionalText, 0, &kToTraditionalIndex);
constexpr Dictionary kToHongKong(kToTraditional, kToTraditionalText, 1, &kToTraditionalIndex);
constexpr Dictionary kFromTaiwanDictionary(kFromTaiwan, kFromTaiwanText, 0);
constexpr Dictionary kFromHongKongDictionary(kFromHongKong, kFromHongKongText, 0);

// Every key starts at U+3000 or above (script_tables.py sees to it): a
// character whose UTF-8 starts with a smaller byte is passed over unlooked.
constexpr unsigned char kFirstLead = 0xE3;

void convert(std::string_view text, const Dictionary& dictionary, std::string& out) {
  const char* copied = text.data();  // what is not copied yet starts here
  size_t at = 0;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  while (at < text.size()) {
    // ASCII eight bytes at a time: the blanks and escape sequences of a screen.
    if (text.size() - at >= 8) {
      uint64_t eight;
      std::memcpy(&eight, text.data() + at, 8);
      if ((eight & 0x8080808080808080u) == 0) {
        at += 8;
        continue;
      }
    }
    unsigned char lead = byte(at);
    if (lead < kFirstLead) {
      at += utf8Length(lead);
      continue;
    }
    std::optional<Utf8Char> c = decodeUtf8(text.substr(at));
    if (!c) {
      ++at;
      continue;
    }
    const ScriptEntry* entry = dictionary.match(text.substr(at), c->code, c->length);
    if (!entry) {
      at += c->length;
      continue;
    }
    out.append(copied, text.data() + at);
    out += dictionary.value(*entry);
    at += entry->keyLength;
    copied = text.data() + at;
  }
  out.append(copied, text.data() + text.size());
}

}  // namespace

void convertScript(std::string_view simplified, Script script, std::string& out) {
  switch (script) {
    case Script::kSimplified: out += simplified; return;
    case Script::kTaiwan: return convert(simplified, kToTaiwan, out);
    case Script::kHongKong: return convert(simplified, kToHongKong, out);
  }
}

std::string inScript(std::string_view simplified, Script script) {
  std::string out;
  convertScript(simplified, script, out);
  return out;
}

std::string fromScript(std::string_view typed, Script script) {
  std::string out;
  switch (script) {
    case Script::kSimplified: out = typed; break;
    case Script::kTaiwan: convert(typed, kFromTaiwanDictionary, out); break;
    case Script::kHongKong: convert(typed, kFromHongKongDictionary, out); break;
  }
  return out;
}
