/*
 * Parses JSON text by recursive descent into a tree of Json values. The reader looks at the next
 * character, hands over to the method for that kind of value, and comes back to the same entry
 * point for what arrays and objects hold. All methods share one position in the text, which only
 * moves forward. An empty optional from any of them makes the whole read fail, so nothing has to
 * restore the position.
 */
#pragma once

// A strict reader of one JSON text, for the tests of the recordings: it
// takes only what the JSON grammar allows (no raw control characters in a
// string, no stray escapes, no bytes that are no UTF-8, nothing after the
// value), so that a line it reads is a line any JSON reader reads.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/utf8.h"

struct Json {
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json>;
  // Null stands first, so a default-made Json is null.
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value;

  // These accessors return nullptr when the value is of another kind; otherwise the pointer leads
  // into this Json and must not outlive it.
  const std::string* string() const { return std::get_if<std::string>(&value); }
  const double* number() const { return std::get_if<double>(&value); }
  const Array* array() const { return std::get_if<Array>(&value); }
  const Object* object() const { return std::get_if<Object>(&value); }
};

namespace json_detail {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<Json> whole() {
    std::optional<Json> value = read();
    skipSpace();
    // Left-over text fails here: for "01" the number ends after the 0, so at_ is 1 while the size
    // is 2.
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Skips white space first, and stays past it even when the character is not c.
  bool take(char c) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Matches a prefix only: in "nullx" it stops after null, and the x then fails in whole() or at
  // the missing "," or bracket.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  std::optional<Json> read() {
    // Bounds the recursion, and with it the stack: 64 nested arrays are read, a 65th is refused.
    // Failing paths leave depth_ raised, which does not matter because a failure ends the whole
    // read.
    if (++depth_ > 64) return std::nullopt;
    skipSpace();
    std::optional<Json> value;
    if (at_ >= text_.size()) return std::nullopt;
    char c = text_[at_];
    if (c == '{') {
      value = readObject();
    } else if (c == '[') {
      value = readArray();
    } else if (c == '"') {
      if (std::optional<std::string> s = readString()) value = Json{*s};
    } else if (word("true")) {
      value = Json{true};
    } else if (word("false")) {
      value = Json{false};
    } else if (word("null")) {
      value = Json{nullptr};
    } else {
      value = readNumber();
    }
    --depth_;
    return value;
  }

  std::optional<Json> readArray() {
    ++at_;
    Json::Array items;
    if (take(']')) return Json{items};
    // After a comma another item must follow: in "[1,]" read() meets the "]", tries it as a number
    // and fails.
    do {
      std::optional<Json> item = read();
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
    } while (take(','));
    if (!take(']')) return std::nullopt;
    return Json{items};
  }

  std::optional<Json> readObject() {
    ++at_;
    Json::Object members;
    if (take('}')) return Json{members};
    do {
      skipSpace();
      std::optional<std::string> name = readString();
      if (!name || !take(':')) return std::nullopt;
      std::optional<Json> item = read();
      if (!item) return std::nullopt;
      // When a name is repeated, the last value wins.
      members[*name] = std::move(*item);
    } while (take(','));
    if (!take('}')) return std::nullopt;
    return Json{members};
  }

  // Checks the grammar by hand before converting, because std::stod alone would also take forms
  // such as "+1", "1." or "inf".
  std::optional<Json> readNumber() {
    size_t from = at_;
    auto digits = [&] {
      size_t start = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > start;
    };
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return std::nullopt;
    }
    // The comma operator steps over the dot before digits() runs, so "1.5" passes and "1." fails.
    if (at_ < text_.size() && text_[at_] == '.' && (++at_, !digits())) return std::nullopt;
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return std::nullopt;
    }
    return Json{std::stod(std::string(text_.substr(from, at_ - from)))};
  }

  std::optional<unsigned> hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      char h = text_[at_++];
      // Each digit shifts the earlier ones up four bits: "00e9" goes 0, 0, 0xE, 0xE9.
      code <<= 4;
      if (h >= '0' && h <= '9') {
        code |= static_cast<unsigned>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        code |= static_cast<unsigned>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        code |= static_cast<unsigned>(h - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return code;
  }

  std::optional<std::string> readString() {
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    ++at_;
    std::string out;
    while (at_ < text_.size()) {
      unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return out;
      }
      if (c < 0x20) return std::nullopt;
      if (c >= 0x80) {
        // A character of several bytes is checked and copied as a unit, so none of its bytes is
        // taken for a quote or backslash.
        std::optional<Utf8Char> character = decodeUtf8(text_.substr(at_));
        if (!character) return std::nullopt;
        out.append(text_, at_, character->length);
        at_ += character->length;
        continue;
      }
      ++at_;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      char e = text_[at_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::optional<unsigned> code = hex4();
          if (!code || (*code >= 0xD800 && *code <= 0xDFFF)) return std::nullopt;  // no pairs here
          appendUtf8(out, *code);
          break;
        }
        default: return std::nullopt;
      }
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

  // A view only: the text must outlive the reader, while the Json it returns holds its own copies.
  std::string_view text_;
  size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace json_detail

// The value of `text`, when the whole of it is one JSON value.
inline std::optional<Json> readJson(std::string_view text) {
  return json_detail::Reader(text).whole();
}
