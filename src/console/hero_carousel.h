#pragma once

#include <string>
#include <string_view>

// The story told before the hero choice, its title in bright yellow.
std::string heroIntro();

// The hero choice's screen for hero `heroKey`, called `name`: the heading,
// the picture between two rules, the arrows and the keys.
std::string heroCarousel(char heroKey, std::string_view name);
