#pragma once

#include <string>
#include <string_view>

#include "platform/terminal_encoding.h"

// The codeset of a locale's codeset name (as nl_langinfo(CODESET) gives it).
Codeset codesetNamed(std::string_view name);

// The codeset name of the player's locale. The process keeps the "C" locale
// for everything else, so the game's own text handling never depends on it.
std::string localeCodesetName();

// The codeset of the player's locale: codesetNamed(localeCodesetName()), but
// without loading a locale whose name says it is UTF-8 (or C), which cannot
// be one of the GBK family. `lcAll`, `lcCtype` and `lang` are the values of
// those variables (null when unset).
Codeset playerCodeset(const char* lcAll, const char* lcCtype, const char* lang);
