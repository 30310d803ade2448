#pragma once

// Where the one saved game lives.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // A new game empties the save at once; whether that worked is not asked.
  virtual void clear() = 0;
};
