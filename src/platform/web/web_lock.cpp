#include "platform/web/web_lock.h"

extern "C" int duqitan_take_lock();  // web_terminal.js; suspends the game until answered

bool takeInstanceLock() { return duqitan_take_lock() != 0; }
