#include "platform/log_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/windows/wide_text.h"

intptr_t LineFile::openFile(const std::string& path, bool append, std::string& reason) {
  // The name in UTF-16: one outside the ANSI code page opens as it is.
  int fd = _wopen(widen(path).c_str(),
                  _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (append ? _O_APPEND : _O_TRUNC),
                  _S_IREAD | _S_IWRITE);
  if (fd >= 0) return fd;
  reason = std::strerror(errno);
  return -1;
}

int LineFile::writeNow(intptr_t file, std::string_view bytes, size_t& taken) {
  const int fd = static_cast<int>(file);
  taken = 0;
  const long long before = _filelengthi64(fd);
  while (taken < bytes.size()) {
    int written = _write(fd, bytes.data() + taken, static_cast<unsigned>(bytes.size() - taken));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      int error = written == 0 ? ENOSPC : errno;
      // What went in of the line is taken back: the file ends at a whole line.
      if (taken > 0 && before >= 0 && _chsize_s(fd, before) == 0) taken = 0;
      return error;
    }
    taken += static_cast<size_t>(written);
  }
  return 0;
}

// A file on Windows takes every write at once.
bool LineFile::waitWritable(intptr_t, int) { return true; }

void LineFile::closeFile(intptr_t file) { _close(static_cast<int>(file)); }
