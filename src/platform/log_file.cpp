#include "platform/log_file.h"

#include <cerrno>
#include <cstring>

LogFile::LogFile(const std::string& path) : path_(path) {
  // Binary: the same bytes, LF line ends, on every system.
  file_ = std::fopen(path.c_str(), "ab");
  if (file_ == nullptr) fail("cannot open the log file");
}

LogFile::~LogFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void LogFile::event(std::string_view line) {
  if (file_ == nullptr) return;
  errno = 0;
  bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                 std::fputc('\n', file_) != EOF;
  if (std::fflush(file_) == 0 && written) return;
  fail("cannot write to the log file");
  std::fclose(file_);
  file_ = nullptr;
}

void LogFile::fail(std::string_view what) {
  const int error = errno;
  failure_ = std::string(what) + " '" + path_ + "'";
  if (error != 0) failure_ += std::string(": ") + std::strerror(error);
}
