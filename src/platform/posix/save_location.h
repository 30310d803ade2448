#pragma once

#include <filesystem>

// The one save of this user: duqitan/vey.dat in the user's data folder
// ($XDG_DATA_HOME, or ~/.local/share when that is unset, empty or relative). Empty when
// the user has no home folder at all.
std::filesystem::path saveLocation();
