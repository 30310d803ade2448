#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/gbk_agreement.h"
#include "text/utf8.h"

// How a conversion treats what the other side cannot hold.
enum class GbkPolicy {
  // All or nothing: the save file, where a text that does not convert whole
  // is a damaged save (or a save that cannot be written).
  kStrict,
  // The terminal: a character GBK lacks becomes "??", bytes that form no
  // character are dropped; there is always a result.
  kReplacing,
};

// The game speaks UTF-8 inside and GBK at its edges (the save file, a GBK
// terminal). Each platform brings its own converter behind this interface.
class GbkCodec {
 public:
  virtual ~GbkCodec() = default;
  // Empty only under kStrict, when the text is not UTF-8 or holds a
  // character GBK cannot encode.
  virtual std::optional<std::string> toGbk(std::string_view utf8, GbkPolicy policy) const = 0;
  // Empty only under kStrict, when the bytes are not GBK (an invalid or
  // cut-off double-byte character).
  virtual std::optional<std::string> toUtf8(std::string_view gbk, GbkPolicy policy) const = 0;
};

// A codec over a converter that takes a text whole or not at all. What
// kReplacing does with a text that does not convert whole is decided here,
// the same for every converter: it is taken a character at a time.
class StrictGbkCodec : public GbkCodec {
 public:
  std::optional<std::string> toGbk(std::string_view utf8, GbkPolicy policy) const final {
    std::optional<std::string> whole = encode(utf8);
    if (whole || policy == GbkPolicy::kStrict) return whole;
    std::string out;
    while (!utf8.empty()) {
      std::optional<Utf8Char> character = decodeUtf8(utf8);
      size_t length = character ? character->length : 1;
      if (character) out += encode(utf8.substr(0, length)).value_or("??");
      utf8.remove_prefix(length);
    }
    return out;
  }

  std::optional<std::string> toUtf8(std::string_view gbk, GbkPolicy policy) const final {
    std::optional<std::string> whole = decode(gbk);
    if (whole || policy == GbkPolicy::kStrict) return whole;
    std::string out;
    while (!gbk.empty()) {
      // A GB18030 character beyond GBK goes whole, what is no character a
      // byte at a time.
      if (startsFourByteCharacter(gbk)) {
        gbk.remove_prefix(4);
        continue;
      }
      auto lead = static_cast<unsigned char>(gbk[0]);
      size_t length = lead >= 0x81 && lead <= 0xFE && gbk.size() >= 2 ? 2 : 1;
      std::optional<std::string> character = decode(gbk.substr(0, length));
      // A lead byte without its pair: the next byte starts afresh.
      if (!character && length == 2) character = decode(gbk.substr(0, length = 1));
      out += character.value_or("");
      gbk.remove_prefix(length);
    }
    return out;
  }

 protected:
  // The whole text converted, or nothing when any of it does not convert.
  virtual std::optional<std::string> encode(std::string_view utf8) const = 0;
  virtual std::optional<std::string> decode(std::string_view gbk) const = 0;
};

// This platform's converter; empty when the system has none (a GBK player is
// then told so at start-up instead of being shown UTF-8).
std::unique_ptr<GbkCodec> openGbkCodec();
