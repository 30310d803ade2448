// The GBK codec over the C library's iconv.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>

#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace {

// One iconv conversion, open for as long as the object lives.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (valid()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` onto the end of `out` as far as it goes; gives what is left
  // of `in` from the first bytes that do not convert (empty when all did).
  // GBK and UTF-8 have no shift states, so nothing is left to flush.
  std::string_view convert(std::string_view in, std::string& out) const {
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    size_t written = out.size();
    while (inLeft > 0) {
      // Either way a character at most doubles in bytes; a guess that is too
      // small only takes another turn.
      out.resize(written + inLeft * 2 + 16);
      char* outPtr = out.data() + written;
      size_t outLeft = out.size() - written;
      size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      written = out.size() - outLeft;
      if (result == static_cast<size_t>(-1) && errno != E2BIG) break;  // EILSEQ or EINVAL
    }
    out.resize(written);
    return in.substr(in.size() - inLeft);
  }

 private:
  iconv_t cd_;
};

class IconvGbkCodec : public StrictGbkCodec {
 public:
  bool valid() const { return toGbk_.valid() && toUtf8_.valid(); }

 private:
  std::optional<std::string> encode(std::string_view utf8) const override {
    // Nothing grows: ASCII stays one byte, and a character beyond it takes at
    // most two in GBK against two to four in UTF-8.
    std::string out(utf8.size(), '\0');
    char* end = out.data();
    for (const char *at = utf8.data(), *last = at + utf8.size(); at < last;) {
      auto lead = static_cast<unsigned char>(*at);
      if (lead < 0x80) {  // ASCII is the same bytes in GBK, and most of a screen
        const char* ascii = at;
        while (ascii < last && static_cast<unsigned char>(*ascii) < 0x80) ++ascii;
        end = std::copy(at, ascii, end);
        at = ascii;
        continue;
      }
      std::string_view character(at, std::min<size_t>(utf8Length(lead), last - at));
      uint32_t bytes = packed(character);
      Known& known = known_[(bytes * kGoldenRatio) >> (32 - kKnownBits)];
      if (known.utf8 != bytes && !learn(character, known)) return std::nullopt;
      // Both bytes go in (the character leaves room for two); the end moves
      // on by its length.
      std::copy_n(known.gbk, 2, end);
      end += known.length;
      at += character.size();
    }
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
  }

  std::optional<std::string> decode(std::string_view gbk) const override {
    std::string out;
    if (!toUtf8_.convert(gbk, out).empty()) return std::nullopt;
    return out;
  }

  // What iconv gave for a character met lately, kept in the place its bytes
  // pick, the latest to pick it. With every character through iconv, a key
  // press on a GBK terminal took some 100,000 instructions, nearly twice one
  // on a UTF-8 terminal; the screens come back to the same few hundred
  // characters, and a character's GBK bytes never change. (The game has one
  // thread.)
  struct Known {
    uint32_t utf8 = 0;  // its bytes, the first one highest: never 0, which marks a free place
    char gbk[2] = {};
    uint8_t length = 0;  // 2 but for the euro sign (1) and the tag characters (0)
  };
  static constexpr int kKnownBits = 12;  // 4,096 places of 8 bytes
  // A place's number is the top bits of the bytes times a prime near 2^32
  // over the golden ratio, which spreads characters that differ only in
  // their last bits.
  static constexpr uint32_t kGoldenRatio = 0x9E3779B1u;

  // By index: the same bytes in a range-for cost a GBK key press some 3,800
  // instructions more with GCC 12 (make bench).
  static uint32_t packed(std::string_view character) {
    uint32_t bytes = 0;
    for (size_t i = 0; i < character.size(); ++i) {
      bytes = bytes << 8 | static_cast<unsigned char>(character[i]);
    }
    return bytes;
  }

  // Converts one character beyond ASCII and keeps what iconv gave in
  // `known`; false when the bytes form no character or GBK lacks it.
  bool learn(std::string_view character, Known& known) const {
    std::string gbk;
    // GBK has no character of more than two bytes.
    if (!decodeUtf8(character) || !toGbk_.convert(character, gbk).empty() || gbk.size() > 2) {
      return false;
    }
    known = {.utf8 = packed(character), .length = static_cast<uint8_t>(gbk.size())};
    gbk.copy(known.gbk, gbk.size());
    return true;
  }

  mutable std::array<Known, size_t{1} << kKnownBits> known_{};

  Iconv toGbk_{"GBK", "UTF-8"};
  Iconv toUtf8_{"UTF-8", "GBK"};
};

}  // namespace

std::unique_ptr<GbkCodec> openGbkCodec() {
  auto codec = std::make_unique<IconvGbkCodec>();
  if (!codec->valid()) return nullptr;
  return codec;
}
