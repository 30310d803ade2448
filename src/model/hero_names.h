#pragma once

#include <array>
#include <string_view>

// The four heroes, by key '1' to '4'. The content gives each its numbers and
// its home; a save belongs to one of them.
inline constexpr std::array<std::string_view, 4> kHeroNames = {"孙悟空", "猪八戒", "沙悟净",
                                                               "唐三藏"};
