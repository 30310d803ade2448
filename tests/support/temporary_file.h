#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

// A file the test removes again; the terminal reads or writes it by its
// descriptor, the test by position, so neither moves the other's place in it.
class TemporaryFile {
 public:
  TemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/duqitan_test_XXXXXX";
    fd_ = mkstemp(path_.data());
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  bool write(const std::string& bytes) const {
    return ::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  }
  std::string read() const {
    std::string bytes;
    char chunk[1 << 16];
    for (off_t at = 0;;) {
      ssize_t n = ::pread(fd_, chunk, sizeof chunk, at);
      if (n <= 0) return bytes;
      bytes.append(chunk, static_cast<size_t>(n));
      at += n;
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
};
