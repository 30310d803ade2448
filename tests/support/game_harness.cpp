/*
 * Copies text without its ESC "[" … "m" sequences; an ESC "[" with no later "m" is kept as it
 * stands.
 */
#include "support/game_harness.h"

std::string withoutColours(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      size_t end = text.find('m', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}
