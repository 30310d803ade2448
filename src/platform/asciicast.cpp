/*
 * Builds the text lines of a terminal recording. The header and each output event pass their
 * strings through jsonString(), so whatever bytes were written still give valid JSON. maskTyped()
 * works on the raw echo, so it has to run before the text is made into an event.
 */
#include "platform/asciicast.h"

#include <algorithm>
#include <cstdio>

#include "text/escape.h"
#include "text/utf8.h"

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  while (!utf8.empty()) {
    std::optional<Utf8Char> c = decodeUtf8(utf8);
    // Bytes that are no character cannot stand in JSON: the replacement character does.
    char32_t code = c ? c->code : U'\uFFFD';
    // An undecodable byte is skipped alone, so the loop always advances and decoding resumes at
    // the next byte: a character cut to two bytes gives two replacement characters.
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
          // Codes reaching this point are at most 0x2029, so four hex digits are enough.
          char escaped[16];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
          out += escaped;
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

std::string asciicastHeader(int columns, int rows, long long timestamp,
                            const std::vector<std::pair<std::string, std::string>>& env) {
  std::string header = "{\"version\": 2, \"width\": " + std::to_string(columns) +
                       ", \"height\": " + std::to_string(rows) +
                       ", \"timestamp\": " + std::to_string(timestamp);
  if (!env.empty()) {
    header += ", \"env\": {";
    for (size_t i = 0; i < env.size(); ++i) {
      if (i > 0) header += ", ";
      header += jsonString(env[i].first) + ": " + jsonString(env[i].second);
    }
    header += "}";
  }
  return header + "}";
}

std::string asciicastOutput(double seconds, std::string_view utf8) {
  char figures[32];
  // A time before the start is written as 0; 1.5 becomes 1.500000.
  std::snprintf(figures, sizeof figures, "%.6f", seconds < 0 ? 0.0 : seconds);
  return "[" + std::string(figures) + ", \"o\", " + jsonString(utf8) + "]";
}

std::string maskTyped(std::string_view utf8,
                      const std::function<CharacterShape(std::string_view)>& shape) {
  std::string masked;
  // Each pass consumes one whole unit: in ESC [ K x the three-byte sequence is copied, then x
  // becomes one asterisk.
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == 0x1B) {
      // A sequence cut short by the end of the echo is kept as it is.
      size_t length = escapeLength(utf8.substr(i));
      // Without this a length of 0 would leave i where it is and the loop would never end.
      if (length == 0) length = utf8.size() - i;
      masked.append(utf8, i, length);
      i += length;
    } else if (c <= 0x20 || c == 0x7F) {
      // Backspaces and blanks move the cursor as before, so an erasing "\b \b" still erases on
      // replay.
      masked += static_cast<char>(c);
      ++i;
    } else {
      // The cap keeps a character cut off at the end from reaching past the echo.
      size_t length = std::min(utf8Length(c), utf8.size() - i);
      CharacterShape drawn = shape(utf8.substr(i, length));
      if (drawn.columns == 2 && drawn.oneGlyph) {
        masked += "\xEF\xBC\x8A";  // ＊, two columns as the character was
      } else {
        // Two columns that are not one glyph become two plain asterisks.
        masked.append(static_cast<size_t>(drawn.columns), '*');
      }
      i += length;
    }
  }
  return masked;
}
