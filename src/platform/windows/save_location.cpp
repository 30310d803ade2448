#include "platform/save_location.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/windows/wide_text.h"

std::filesystem::path saveLocation() {
  wchar_t* roaming = nullptr;
  std::filesystem::path path;
  if (SUCCEEDED(
          SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming))) {
    path = std::filesystem::path(roaming) / L"duqitan" / L"vey.dat";
  }
  CoTaskMemFree(roaming);
  return path;
}

// The console is written in UTF-16, so every name shows whole.
std::string shownPath(const std::filesystem::path& path, Codeset) { return narrow(path.native()); }
