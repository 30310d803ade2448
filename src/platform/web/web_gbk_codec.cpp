// GBK in the browser, which has no iconv that knows it: when a codec is first
// made (the save's first reading or writing, never before the title), the
// browser's own decoder is asked once what every two-byte sequence stands
// for (a few milliseconds), and the table it gives serves both ways for the
// rest of the run.
#include <cstdint>
#include <memory>
#include <vector>

#include "text/gbk_codec.h"

extern "C" void duqitan_gbk_pairs(uint16_t* table);

namespace {

constexpr int kFirstLead = 0x81;
constexpr int kFirstTrail = 0x40;
constexpr int kTrails = 190;  // 0x40 to 0xFE without 0x7F
constexpr size_t kPairs = 126 * kTrails;
// The one single byte above ASCII that GBK gives a character.
constexpr unsigned char kEuroByte = 0x80;
constexpr char32_t kEuro = 0x20AC;

int trailIndex(unsigned char trail) {
  if (trail < kFirstTrail || trail > 0xFE || trail == 0x7F) return -1;
  return trail < 0x7F ? trail - kFirstTrail : trail - kFirstTrail - 1;
}

// The browser decodes with GB18030's tables, which go further than the GBK
// of the desktop games (gbk_agreement.h).
bool desktopGbk(uint16_t bytes, char32_t code) {
  return code != 0 && code != 0xFFFD && !isPrivateUse(code) && !gb18030Only(bytes);
}

uint16_t bytesOfPair(size_t pair) {
  int lead = kFirstLead + static_cast<int>(pair / kTrails);
  int trail = kFirstTrail + static_cast<int>(pair % kTrails);
  if (trail >= 0x7F) ++trail;
  return static_cast<uint16_t>(lead << 8 | trail);
}

// The two directions of the browser's GBK.
struct Tables {
  std::vector<uint16_t> toUnicode = std::vector<uint16_t>(kPairs);  // by pair: 0 for none
  std::vector<uint16_t> toGbk = std::vector<uint16_t>(0x10000);     // by character: 0 for none

  Tables() {
    duqitan_gbk_pairs(toUnicode.data());
    for (size_t pair = 0; pair < kPairs; ++pair) {
      char32_t code = toUnicode[pair];
      if (desktopGbk(bytesOfPair(pair), code)) {
        toGbk[code] = bytesOfPair(pair);
      } else {
        toUnicode[pair] = 0;
      }
    }
  }
};

class BrowserGbkCodec : public StrictGbkCodec {
  std::optional<std::string> encode(std::string_view utf8) const override {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
      std::optional<Utf8Char> c = decodeUtf8(utf8);
      if (!c) return std::nullopt;
      utf8.remove_prefix(c->length);
      if (c->code < 0x80) {
        out += static_cast<char>(c->code);
      } else if (c->code == kEuro) {
        out += static_cast<char>(kEuroByte);
      } else if (c->code < toGbk_.size() && toGbk_[c->code] != 0) {
        out += static_cast<char>(toGbk_[c->code] >> 8);
        out += static_cast<char>(toGbk_[c->code] & 0xFF);
      } else {
        return std::nullopt;
      }
    }
    return out;
  }

  std::optional<std::string> decode(std::string_view gbk) const override {
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (size_t i = 0; i < gbk.size();) {
      auto lead = static_cast<unsigned char>(gbk[i]);
      if (lead < 0x80) {
        out += static_cast<char>(lead);
        ++i;
        continue;
      }
      if (lead == kEuroByte) {
        appendUtf8(out, kEuro);
        ++i;
        continue;
      }
      int trail = i + 1 < gbk.size() && lead != 0xFF
                      ? trailIndex(static_cast<unsigned char>(gbk[i + 1]))
                      : -1;
      char32_t code =
          trail < 0 ? 0 : toUnicode_[static_cast<size_t>(lead - kFirstLead) * kTrails + trail];
      if (code == 0) return std::nullopt;
      appendUtf8(out, code);
      i += 2;
    }
    return out;
  }

  // Made by the first codec; the browser's decoder never changes.
  static const Tables& tables() {
    static const Tables kTables;
    return kTables;
  }

  const std::vector<uint16_t>& toUnicode_ = tables().toUnicode;
  const std::vector<uint16_t>& toGbk_ = tables().toGbk;
};

}  // namespace

std::unique_ptr<GbkCodec> openGbkCodec() { return std::make_unique<BrowserGbkCodec>(); }
