#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A file as the system knows it, whatever name or link reaches it: the
// device and the inode on POSIX, the volume and the file index on Windows.
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned long long file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Each platform's. The file at `path`, through links; none when nothing is
// there (or it cannot be looked at).
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);
// A file's name from the command line as a path: the system's own bytes on
// POSIX, UTF-8 on Windows.
std::filesystem::path argumentPath(const std::string& name);

// Which of the game's own files beside the save `save` the name `file`
// reaches, if any: the save, its backup, its lock or a file a save is
// written through. The same file by identity, however it is reached (a
// link, a second name, another spelling of the folder), or, where nothing
// is there yet, the place one of those names has in the save's folder.
std::optional<std::filesystem::path> saveFileReached(const std::filesystem::path& file,
                                                     const std::filesystem::path& save);
// Whether two names reach one file, or, where none is there yet, one place.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);
