#pragma once

#include <string_view>

// How the terminals drive a screen that is the player's: the POSIX terminal
// and the Windows console alike.

// Into the alternate screen and out of it, as vim and less do: the player's
// own screen comes back untouched at the end.
inline constexpr std::string_view kEnterScreen = "\x1b[?1049h\x1b[H";
inline constexpr std::string_view kLeaveScreen = "\x1b[0m\x1b[?1049l";
// A clear on a screen. ESC c would also reset the player's terminal settings
// and leave the alternate screen.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
// A clear where nobody's screen is drawn (a pipe, a file): the game's own bytes.
inline constexpr std::string_view kResetTerminal =
    "\x1b"
    "c";
