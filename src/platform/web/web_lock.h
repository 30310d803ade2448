#pragma once

// One copy of the game at a time in this browser: false when another window
// of the site holds the game (and with it the save).
bool takeInstanceLock();
