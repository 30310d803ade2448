#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// This platform's converter; empty when the system has none (a GBK player is
// then told so at start-up instead of being shown UTF-8).
std::unique_ptr<GbkCodec> openGbkCodec();
