/*
 * Writes lines past stdio's buffer, straight to the file's descriptor, and keeps the first failure
 * as text. After a failed write the file is closed and its pointer nulled, so later lines return
 * at once and that first message stands.
 */
#include "platform/log_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

bool writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
#ifdef _WIN32
    int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
#endif
    // An interrupted call wrote nothing, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

LineFile::LineFile(const std::string& path, std::string_view kind, bool append)
    : path_(path), kind_(kind) {
  file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (file_ == nullptr) fail("cannot open the ");
}

LineFile::~LineFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void LineFile::line(std::string_view text) {
  if (file_ == nullptr) return;
  // Keeps an error left by some earlier call out of the message.
  errno = 0;
  std::string whole;
  whole.reserve(text.size() + 1);
  whole.append(text) += '\n';
  // Past stdio's buffer, which would hand a line longer than itself over in
  // pieces: a run killed between two lines leaves whole lines.
  if (writeWhole(fileno(file_), whole)) return;
  fail("cannot write to the ");
  std::fclose(file_);
  file_ = nullptr;
}

void LineFile::fail(std::string_view what) {
  // Read first, as building the strings may change errno.
  const int error = errno;
  failure_ = std::string(what) + kind_ + " '" + path_ + "'";
  if (error != 0) failure_ += std::string(": ") + std::strerror(error);
}
