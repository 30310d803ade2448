#pragma once

#include <string_view>

// Words the game writes otherwise than OpenCC's s2tw and s2hk would, in
// Taiwan and Hong Kong alike, each for its reason. script_tables.py puts them
// into the tables in place of OpenCC's own; a test holds each to its reason.
struct ScriptException {
  std::string_view simplified;
  std::string_view traditional;
  std::string_view opencc;  // what OpenCC makes of the word, which the game does not show
  std::string_view reason;
};

inline constexpr ScriptException kScriptExceptions[] = {
    {.simplified = "背包",
     .traditional = "背包",
     .opencc = "揹包",
     .reason = "the bag one carries is 背包 in Taiwan and Hong Kong; 揹 is the verb alone"},
    {.simplified = "回复",
     .traditional = "回復",
     .opencc = "回覆",
     .reason = "the skill 回复 restores health (回復); 回覆 is the answer to a letter"},
    {.simplified = "此系统",
     .traditional = "此系統",
     .opencc = "此係統",
     .reason = "OpenCC's word 此系 (此係, 'this is') takes 此系统, 'this system', apart"},
    {.simplified = "辟尘",
     .traditional = "辟塵",
     .opencc = "闢塵",
     .reason = "辟尘大王 wards off dust: that 辟 is its own Traditional form, 闢 is to open up"},
};
