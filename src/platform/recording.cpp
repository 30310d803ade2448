#include "platform/recording.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>

#include "text/number.h"
#include "text/utf8.h"

namespace {

void appendHex4(std::string& out, char32_t code) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
}

}  // namespace

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  while (!utf8.empty()) {
    std::optional<Utf8Char> c = decodeUtf8(utf8);
    // Bytes that are no character cannot stand in JSON: the replacement character does.
    char32_t code = c ? c->code : U'\uFFFD';
    size_t length = c ? c->length : 1;
    switch (code) {
      case U'"': out += "\\\""; break;
      case U'\\': out += "\\\\"; break;
      case U'\n': out += "\\n"; break;
      case U'\r': out += "\\r"; break;
      case U'\t': out += "\\t"; break;
      case U'\b': out += "\\b"; break;
      default:
        // C0 and C1 codes, DEL, and the line and paragraph separators print nothing.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029) {
          appendHex4(out, code);
        } else if (c) {
          out.append(utf8.substr(0, length));
        } else {
          out += "\xEF\xBF\xBD";
        }
    }
    utf8.remove_prefix(length);
  }
  return out + "\"";
}

Recording::Recording(const std::string& path, int columns, int rows)
    : file_(path, "recording file", false) {
  std::string header = "{\"version\": 2, \"width\": ";
  appendNumber(header, columns);
  header += ", \"height\": ";
  appendNumber(header, rows);
  header += ", \"timestamp\": ";
  appendNumber(header, static_cast<int64_t>(std::time(nullptr)));
  file_.line(header + "}");
}

void Recording::output(std::string_view utf8) {
  if (utf8.empty() || !file_.failure().empty()) return;
  // A terminal starts a line feed at the row's start (the game's LF is the
  // terminal's CR LF); a player replays what it is given.
  std::string shown;
  for (char c : utf8) {
    if (c == '\n' && !afterCr_) shown += '\r';
    shown += c;
    afterCr_ = c == '\r';
  }
  using namespace std::chrono;
  long long micros = duration_cast<microseconds>(steady_clock::now() - start_).count();
  char time[48];
  std::snprintf(time, sizeof time, "[%lld.%06lld, \"o\", ", micros / 1000000, micros % 1000000);
  file_.line(time + jsonString(shown) + "]");
}
