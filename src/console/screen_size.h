#pragma once

// The window the game's screens need, in the game's columns: the widest and
// the tallest screen the game draws. A smaller window gets a notice instead.
inline constexpr int kScreenColumns = 119;
inline constexpr int kScreenRows = 30;
