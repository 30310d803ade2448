#include "platform/log_file.h"

#include <cerrno>
#include <cstring>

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
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() &&
                 std::fputc('\n', file_) != EOF;
  if (std::fflush(file_) == 0 && written) return;
  fail("cannot write to the ");
  std::fclose(file_);
  file_ = nullptr;
}

void LineFile::fail(std::string_view what) {
  const int error = errno;
  failure_ = std::string(what) + kind_ + " '" + path_ + "'";
  if (error != 0) failure_ += std::string(": ") + std::strerror(error);
}
