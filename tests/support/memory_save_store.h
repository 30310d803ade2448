#pragma once

#include "save/save_store.h"

// A save that lives in memory, for in-process games.
class MemorySaveStore : public SaveStore {
 public:
  void clear() override { ++clears; }
  int clears = 0;
};
