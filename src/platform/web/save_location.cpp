#include "platform/save_location.h"

// The key under which the browser keeps the save's bytes.
std::filesystem::path saveLocation() { return "duqitan/vey.dat"; }

std::string shownPath(const std::filesystem::path& path, Codeset) { return path.string(); }
