#include "platform/posix/file_save_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::optional<std::string> readAll(int fd) {
  std::string bytes;
  char chunk[1 << 16];
  while (true) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

void makeFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
}

// Makes the rename itself survive a power loss. By now the new save is in
// place, so a folder that cannot be synced (not every file system allows it)
// does not make the save fail.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> FileSaveStore::write(const SaveData& save) {
  // What failed, with the path it failed on and the system's reason.
  auto failed = [](const std::filesystem::path& where, int error) {
    return where.string() + "：" + std::generic_category().message(error);
  };
  std::optional<std::string> bytes = codec_.toGbk(formatSave(save), GbkPolicy::kStrict);
  if (!bytes) return path_.string() + "：存档中有无法写成GBK的文字";
  if (!path_.has_filename()) return failed(path_, ENOENT);
  std::filesystem::path folder = path_.parent_path();
  makeFolder(folder);

  // Appended piece by piece: GCC 12 at -O3 misreads "." + string as an overlapping copy.
  std::string hidden = ".";
  hidden += path_.filename().string();
  hidden += ".XXXXXX";
  std::string temp = (folder / hidden).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return failed(folder, errno);
  int error = 0;
  if (!writeAll(fd, *bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return failed(path_, error);
  }
  syncFolder(folder);
  return std::nullopt;
}

LoadResult FileSaveStore::read() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {.status = LoadResult::kMissing, .data = {}};
  std::optional<std::string> bytes = readAll(fd);
  ::close(fd);
  if (!bytes) return {.status = LoadResult::kDamaged, .data = {}};
  std::optional<std::string> text = codec_.toUtf8(*bytes, GbkPolicy::kStrict);
  if (!text) return {.status = LoadResult::kDamaged, .data = {}};
  return parseSave(*text);
}
