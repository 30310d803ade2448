#include "text/script.h"

#include <array>
#include <bit>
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

  // The longest entry whose key starts `text`, which starts with the
  // three-byte character `code`. (The bytes are compared by hand: most keys
  // part from the text at their first bytes, long before a call would pay.)
  const ScriptEntry* match(std::string_view text, char32_t code) const {
    auto three = [](const char* bytes) {
      uint32_t value = 0;
      std::memcpy(&value, bytes, 3);
      return value;
    };
    const uint32_t first = three(text.data());
    for (size_t i = groupOf(code); i < entries_.size(); ++i) {
      const ScriptEntry& entry = entries_[i];
      const char* key = text_.data() + entry.at;
      if (three(key) != first) break;  // the next group's
      if (entry.keyLength > text.size()) continue;
      size_t same = 3;
      while (same < entry.keyLength && key[same] == text[same]) ++same;
      if (same == entry.keyLength) return &entry;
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

// Every key starts with a common Chinese character (script_tables.py sees to
// it), which UTF-8 writes in three bytes from E4 B8 80 to E9 BF BF: any other
// character is passed over unlooked.
constexpr bool mayStartKey(unsigned char lead, unsigned char next) {
  return lead >= 0xE4 && lead <= 0xE9 && (lead != 0xE4 || next >= 0xB8);
}

// The text, converted, appended to `out`: copied whole first, then each key
// found is overwritten by its value, which nearly always takes the same
// bytes; when one does not, the rest is converted after it anew.
void convert(std::string_view text, const Dictionary& dictionary, std::string& out) {
  const size_t base = out.size();
  out += text;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t at = 0;
  while (at < text.size()) {
    unsigned char lead = byte(at);
    if (lead < 0x80) {
      // ASCII eight bytes at a time, the blanks and escape sequences of a
      // screen: on to the first byte that is not, at once.
      if (text.size() - at >= 8) {
        uint64_t eight;
        std::memcpy(&eight, text.data() + at, 8);
        uint64_t high = eight & 0x8080808080808080u;
        if (high == 0) {
          at += 8;
          continue;
        }
        if constexpr (std::endian::native == std::endian::little) {
          at += static_cast<size_t>(std::countr_zero(high) / 8);
          continue;
        }
      }
      ++at;
      continue;
    }
    // Other characters than three-byte ones, and bytes that form none, one
    // byte at a time.
    if (lead < 0xE0 || lead > 0xEF || text.size() - at < 3 || (byte(at + 1) & 0xC0) != 0x80 ||
        (byte(at + 2) & 0xC0) != 0x80) {
      ++at;
      continue;
    }
    if (!mayStartKey(lead, byte(at + 1))) {
      at += 3;
      continue;
    }
    char32_t code = (char32_t{lead} & 0x0F) << 12 | (char32_t{byte(at + 1)} & 0x3F) << 6 |
                    (char32_t{byte(at + 2)} & 0x3F);
    const ScriptEntry* entry = dictionary.match(text.substr(at), code);
    if (!entry) {
      at += 3;
      continue;
    }
    std::string_view value = dictionary.value(*entry);
    if (value.size() != entry->keyLength) {
      out.resize(base + at);
      out += value;
      return convert(text.substr(at + entry->keyLength), dictionary, out);
    }
    char* place = out.data() + base + at;
    for (char c : value) *place++ = c;
    at += entry->keyLength;
  }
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

Script scriptOfLanguage(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  auto lower = [](std::string_view word) {
    std::string out(word);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
  };
  bool chinese = false;
  bool traditional = false;
  bool simplified = false;
  Script region = Script::kSimplified;
  for (size_t word = 0; !name.empty(); ++word) {
    size_t end = name.find_first_of("_-");
    std::string part = lower(name.substr(0, end));
    name.remove_prefix(end == std::string_view::npos ? name.size() : end + 1);
    if (word == 0) {
      chinese = part == "zh";
    } else if (part == "hant") {
      traditional = true;
    } else if (part == "hans") {
      simplified = true;
    } else if (part == "tw") {
      region = Script::kTaiwan;
    } else if (part == "hk" || part == "mo") {
      region = Script::kHongKong;
    }
  }
  if (!chinese || simplified) return Script::kSimplified;
  if (region != Script::kSimplified) return region;
  return traditional ? Script::kTaiwan : Script::kSimplified;
}

Script scriptOfLanguages(std::string_view names) {
  while (!names.empty()) {
    size_t end = names.find(',');
    std::string_view name = names.substr(0, end);
    names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    std::string_view language = name.substr(0, name.find_first_of("-_.@"));
    if (language.size() == 2 && (language[0] | 0x20) == 'z' && (language[1] | 0x20) == 'h') {
      return scriptOfLanguage(name);
    }
  }
  return Script::kSimplified;
}
