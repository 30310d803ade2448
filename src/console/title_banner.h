#pragma once

#include <string>
#include <string_view>

// The title: the large 渡奇谭 banner and the information box, bright yellow.
std::string showTitle();

// The title screen: the banner, the menu, what stands in the way of saving
// (in red, when anything does), and the prompt; after a wrong key the prompt
// says so.
std::string titleScreen(std::string_view notice, bool wrongKey);
// What the run leaves on the screen after "3.退出游戏".
std::string quitFarewell();
