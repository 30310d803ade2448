#pragma once

#include <ostream>

#include "save/save_file.h"

// Failed comparisons of saves show the save's lines instead of raw bytes.
inline void PrintTo(const SaveData& save, std::ostream* out) { *out << "\n" << formatSave(save); }
