#pragma once

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Called
// first thing at start-up: a closed standard stream would otherwise be taken
// by the next file the game opens (the lock file would receive the screens,
// or the game would read its own output as keys).
void openClosedStandardStreams();
