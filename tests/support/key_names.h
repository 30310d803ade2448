#pragma once

#include <string_view>

// Whether `words` name `key`, one of the keys `keys` of a row of a screen's
// key table: the key itself, a run such as "1-8" that holds it, the space
// bar by its name, or any digit of a list of places by "序号" / "number".
inline bool namesKey(std::string_view words, char key, std::string_view keys) {
  if (key == ' ') return words.find("空格") != words.npos || words.find("space") != words.npos;
  if (words.find(key) != words.npos) return true;
  for (size_t dash = words.find('-'); dash != words.npos; dash = words.find('-', dash + 1)) {
    if (dash > 0 && dash + 1 < words.size() && words[dash - 1] <= key && key <= words[dash + 1]) {
      return true;
    }
  }
  const bool digits = keys.find_first_not_of("0123456789") == keys.npos;
  return digits && (words.find("序号") != words.npos || words.find("number") != words.npos);
}
