/*
 * Maps the player's locale to a codeset for the terminal and to a script for the messages.
 * playerCodeset settles what it can from the text of the variables; otherwise localeCodesetName
 * loads the locale and codesetNamed sorts its answer. A name outside the GBK family counts as
 * UTF-8.
 */
#include "platform/posix/locale_codeset.h"

#include <langinfo.h>

#include <clocale>

namespace {

std::string upperAlnum(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

}  // namespace

Codeset codesetNamed(std::string_view name) {
  std::string normal = upperAlnum(name);
  if (normal == "GB18030") return Codeset::kGb18030;
  if (normal == "GBK" || normal == "CP936" || normal == "GB2312" || normal == "EUCCN") {
    return Codeset::kGbk;
  }
  return Codeset::kUtf8;
}

std::string localeCodesetName() {
  std::setlocale(LC_ALL, "");
  // Copied before the next setlocale, which may overwrite the string nl_langinfo points to. A
  // locale that fails to load changes nothing, so the one already in force answers.
  std::string name = nl_langinfo(CODESET);
  std::setlocale(LC_ALL, "C");
  return name;
}

Codeset playerCodeset(const char* lcAll, const char* lcCtype, const char* lang) {
  // The variable that names the locale of the character set, as setlocale
  // picks it.
  std::string_view name;
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value != nullptr && value[0] != '\0') {
      name = value;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX") return Codeset::kUtf8;
  size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    std::string_view codeset = name.substr(dot + 1);
    // "en_US.UTF-8@euro" leaves "UTF-8"; without an '@', find gives npos and substr keeps the
    // whole rest.
    codeset = codeset.substr(0, codeset.find('@'));
    // Whether that locale loads or not, it is UTF-8 or "C": the game speaks UTF-8.
    if (upperAlnum(codeset) == "UTF8") return Codeset::kUtf8;
  }
  return codesetNamed(localeCodesetName());
}

Script scriptOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && value[0] != '\0') return scriptOfLanguage(value);
  }
  return Script::kSimplified;
}
