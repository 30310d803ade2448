#pragma once

// The window the game's screens need, in the game's columns: the widest and
// the tallest screen the game draws (a fight: its opponent's skill line ends
// at column 119, its menu on row 23). A bag's listing grows with the bag and
// scrolls as any long listing does. A smaller window gets a notice instead.
inline constexpr int kScreenColumns = 119;
inline constexpr int kScreenRows = 23;
