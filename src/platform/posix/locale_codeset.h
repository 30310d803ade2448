#pragma once

#include <string>
#include <string_view>

#include "platform/terminal_encoding.h"
#include "text/script.h"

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

// The script the player's locale asks for: that of the first of `lcAll`,
// `lcMessages` and `lang` that is set and not empty, as setlocale picks the
// language of messages (zh_TW.UTF-8, zh_HK.GBK: Traditional).
Script scriptOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
