#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A converter that knows ASCII, 中 (D6 D0) and the euro sign (80), and takes
// a text whole or not at all.
class TinyCodec : public StrictGbkCodec {
  std::optional<std::string> encode(std::string_view utf8) const override {
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
      if (static_cast<unsigned char>(utf8[at]) < 0x80) {
        out += utf8[at++];
      } else if (utf8.substr(at, 3) == "中") {
        out += "\xD6\xD0";
        at += 3;
      } else if (utf8.substr(at, 3) == "€") {
        out += "\x80";
        at += 3;
      } else {
        return std::nullopt;
      }
    }
    return out;
  }

  std::optional<std::string> decode(std::string_view gbk) const override {
    std::string out;
    for (size_t at = 0; at < gbk.size();) {
      if (static_cast<unsigned char>(gbk[at]) < 0x80) {
        out += gbk[at++];
      } else if (gbk.substr(at, 2) == "\xD6\xD0") {
        out += "中";
        at += 2;
      } else if (gbk[at] == '\x80') {
        out += "€";
        ++at;
      } else {
        return std::nullopt;
      }
    }
    return out;
  }
};

}  // namespace

TEST(StrictGbkCodec, ReplacingPutsQuestionMarksForWhatGbkLacksAndDropsWhatIsNoCharacter) {
  struct Case {
    std::string utf8;
    std::string replaced;
    bool whole;  // converts under kStrict too
  };
  const Case cases[] = {
      {"a中€z", "a\xD6\xD0\x80z", true},
      {"a😀b", "a??b", false},             // a character GBK lacks: two columns still
      {"a\xE4\xB8z", "az", false},        // 中 cut short: its two bytes go
      {"\xFF中\x80", "\xD6\xD0", false},  // stray bytes on both sides
      {"é中é", "??\xD6\xD0??", false},
  };
  TinyCodec codec;
  for (const Case& c : cases) {
    EXPECT_EQ(codec.toGbk(c.utf8, GbkPolicy::kReplacing), c.replaced) << c.utf8;
    EXPECT_EQ(codec.toGbk(c.utf8, GbkPolicy::kStrict),
              c.whole ? std::optional<std::string>(c.replaced) : std::nullopt)
        << c.utf8;
  }
}

TEST(StrictGbkCodec, ReplacingDropsWhatIsNoCharacterAByteAtATimeAndAFourByteOneWhole) {
  struct Case {
    std::string gbk;
    std::string replaced;
    bool whole;
  };
  const Case cases[] = {
      {"a\xD6\xD0\x80z", "a中€z", true},
      {"\xD6Z", "Z", false},              // a lead byte without its pair
      {"x\xD6", "x", false},              // cut off at the end
      {"\xA1\xD6\xD0", "中", false},      // the next byte, a lead, starts afresh
      {"\xFF\xD6\xD0", "中", false},      // no lead byte at all
      {"\x81\x30\x81\x30z", "z", false},  // GB18030 beyond GBK: all four bytes
      {"\x81\x30\x81z", "0z", false},     // not quite one: a byte at a time
  };
  TinyCodec codec;
  for (const Case& c : cases) {
    EXPECT_EQ(codec.toUtf8(c.gbk, GbkPolicy::kReplacing), c.replaced) << c.gbk;
    EXPECT_EQ(codec.toUtf8(c.gbk, GbkPolicy::kStrict),
              c.whole ? std::optional<std::string>(c.replaced) : std::nullopt)
        << c.gbk;
  }
}
