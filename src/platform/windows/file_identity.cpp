#include "platform/file_identity.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path) {
  // Opened to be looked at only (a folder too), sharing everything: a file
  // another program holds is still known.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return FileIdentity{.volume = information.dwVolumeSerialNumber,
                      .file = (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
                              information.nFileIndexLow};
}

std::filesystem::path argumentPath(const std::string& name) { return widen(name); }
