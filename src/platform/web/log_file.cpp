#include "platform/log_file.h"

#include <cerrno>

// The page has no files of its own: its log is the page's log region, its
// recording the one 下载录像 hands over.
intptr_t LineFile::openFile(const std::string&, bool, std::string& reason) {
  reason = "the page keeps no files";
  return -1;
}

int LineFile::writeNow(intptr_t, std::string_view, size_t& taken) {
  taken = 0;
  return ENOSYS;
}

bool LineFile::waitWritable(intptr_t, int) { return false; }

void LineFile::closeFile(intptr_t) {}
