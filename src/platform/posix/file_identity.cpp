/*
 * Identifies a file by its device and inode numbers, which hard links share.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path) {
  struct stat status {};
  // Follows symbolic links, so a dangling one gives nullopt.
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{.volume = static_cast<unsigned long long>(status.st_dev),
                      .file = static_cast<unsigned long long>(status.st_ino)};
}

// POSIX paths are plain bytes: nothing to convert.
std::filesystem::path argumentPath(const std::string& name) { return name; }
