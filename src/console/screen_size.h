#pragma once

// The window the game's screens need, in the game's columns: the widest and
// the tallest screen the game draws. A fight is both: its opponent's skill
// line ends at column 119, and a victory whose drops fall waits for its key
// on row 24, under the winner's line, the drops' and how far the next level
// is. A bag's listing grows with the bag: one taller than the window is
// shown a page at a time. A smaller window gets a notice instead.
inline constexpr int kScreenColumns = 119;
inline constexpr int kScreenRows = 24;
