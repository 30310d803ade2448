#pragma once

#include <optional>
#include <string>
#include <string_view>

// The game speaks UTF-8 inside and GBK at its edges (the save file, a GBK
// terminal). Both conversions are all or nothing: a text that does not
// convert completely gives no result rather than a partial one.

// Empty when the text holds a character GBK cannot encode, or is not UTF-8.
std::optional<std::string> utf8ToGbk(std::string_view utf8);

// Empty when the bytes are not GBK (an invalid or cut-off double-byte character).
std::optional<std::string> gbkToUtf8(std::string_view gbk);
