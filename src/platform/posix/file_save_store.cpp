#include "platform/posix/file_save_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/posix/locale_codeset.h"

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

// At most `limit` bytes; empty when reading fails or there are more.
std::optional<std::string> readAtMost(int fd, size_t limit) {
  std::string bytes;
  char chunk[1 << 16];
  while (true) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return bytes;
    if (bytes.size() + static_cast<size_t>(got) > limit) return std::nullopt;
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

// A new, empty file made from `pattern` (its last six characters XXXXXX);
// its name is left in `pattern`. Never through a link: it is made anew.
int makeTemporary(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }

// Makes the rename itself survive a power loss. By now the new save is in
// place, so a folder that cannot be synced (not every file system allows it)
// does not make the save fail.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool isLeftover(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  for (char c : name.substr(prefix.size())) {
    bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return false;
  }
  return true;
}

}  // namespace

std::string FileSaveStore::shown(const std::filesystem::path& path) const {
  return shownName(path.native(), codeset_);
}

std::string FileSaveStore::failed(const std::filesystem::path& where, int error) const {
  return shown(where) + "：" + std::generic_category().message(error);
}

std::filesystem::path FileSaveStore::folder() const {
  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) return ".";
  return folder;
}

// ".vey.dat.": the temporary files are hidden beside the save. (Appended
// piece by piece: GCC 12 at -O3 misreads "." + string as an overlapping copy.)
std::string FileSaveStore::temporaryPrefix() const {
  std::string prefix = ".";
  prefix += path_.filename().string();
  prefix += ".";
  return prefix;
}

std::string FileSaveStore::temporaryPattern() const {
  return (folder() / (temporaryPrefix() + "XXXXXX")).string();
}

std::optional<std::string> FileSaveStore::prepareFolder() const {
  if (!path_.has_filename()) return "找不到存档的位置：没有主文件夹（HOME）";
  std::error_code error;
  std::filesystem::create_directories(folder(), error);
  if (error) return "存档文件夹无法创建：" + shown(folder()) + "：" + error.message();
  std::string probe = temporaryPattern();
  int fd = makeTemporary(probe);
  if (fd < 0) return "存档文件夹无法写入：" + failed(folder(), errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

void FileSaveStore::removeLeftovers() const {
  std::string prefix = temporaryPrefix();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
    std::filesystem::file_status status = entry.symlink_status(error);
    if (error || std::filesystem::is_directory(status)) continue;
    if (isLeftover(entry.path().filename().string(), prefix)) ::unlink(entry.path().c_str());
  }
}

const GbkCodec* FileSaveStore::codec() {
  if (!codecOpened_) {
    codec_ = openGbkCodec();
    codecOpened_ = true;
  }
  return codec_.get();
}

std::optional<std::string> FileSaveStore::write(const SaveData& save) {
  if (codec() == nullptr) return shown(path_) + "：此系统没有GBK转换器（iconv）";
  SaveBytes bytes = encodeSave(save, *codec_);
  if (!bytes.problem.empty()) return shown(path_) + "：" + bytes.problem;
  if (!path_.has_filename()) return failed(path_, ENOENT);
  std::error_code ignored;
  std::filesystem::create_directories(folder(), ignored);

  std::string temp = temporaryPattern();
  int fd = makeTemporary(temp);
  if (fd < 0) return failed(folder(), errno);
  int error = 0;
  if (!writeAll(fd, bytes.bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // rename() puts the new file in the link's place, whatever the link points at.
  if (error == 0 && std::rename(temp.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return failed(path_, error);
  }
  syncFolder(folder());
  return std::nullopt;
}

LoadResult FileSaveStore::read() {
  const LoadResult damaged{.status = LoadResult::kDamaged, .data = {}};
  // Without blocking: a FIFO put at the save's place must not hang the game.
  // A link is followed here (a player may keep the save elsewhere); only
  // writing never goes through one.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {.status = LoadResult::kMissing, .data = {}};
    return damaged;
  }
  struct stat file {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
      static_cast<uint64_t>(file.st_size) <= kLargestSave) {
    bytes = readAtMost(fd, kLargestSave);
  }
  ::close(fd);
  if (!bytes) return damaged;
  if (codec() == nullptr) return damaged;
  return decodeSave(*bytes, *codec_);
}
