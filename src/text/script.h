#pragma once

#include <string>
#include <string_view>

// The characters the game's texts are shown in. The texts themselves, the
// save and every comparison stay Simplified; Traditional characters are made
// from them at the edge, where text leaves the game, and what is typed in
// them is made Simplified again where it comes in.
enum class Script {
  kSimplified,
  kTaiwan,    // OpenCC's s2tw: Traditional characters in Taiwan's forms
  kHongKong,  // OpenCC's s2hk: Traditional characters in Hong Kong's forms (also Macau's)
};

// The game's text (UTF-8) in `script`'s characters, appended to `out`. Every
// character keeps its columns, and every byte that is no Chinese character
// (ASCII, escape sequences, box drawing) stays as it is. Simplified appends
// the text as it is.
void convertScript(std::string_view simplified, Script script, std::string& out);
std::string inScript(std::string_view simplified, Script script);

// What the player typed in `script`'s characters (or in Simplified ones,
// which stay as they are), as the game's Simplified text.
std::string fromScript(std::string_view typed, Script script);

// The script a language asks for, by its name: a locale's (zh_TW.UTF-8,
// zh_HK, zh_CN.GBK@euro) or a BCP 47 tag (zh-TW, zh-Hant, zh-Hant-HK). Chinese
// of Taiwan, or written in Traditional characters (Hant) anywhere else, gives
// Taiwan's forms; of Hong Kong or Macau, Hong Kong's; every other language,
// and Chinese of anywhere else or in Simplified characters (Hans), Simplified.
Script scriptOfLanguage(std::string_view name);

// The script of a list of languages in the order the user prefers them,
// separated by commas (a browser's zh-TW,en-US): the first Chinese one's.
Script scriptOfLanguages(std::string_view names);

// The Traditional forms for a player whose language asked for `asked`: Hong
// Kong's where it asked for them, Taiwan's otherwise.
constexpr Script traditionalFor(Script asked) {
  return asked == Script::kHongKong ? Script::kHongKong : Script::kTaiwan;
}
