/*
 * Gathers one line over any number of chunks, holding at most 4097 bytes of it while still moving
 * past the rest. Once the line end is reported, the line must be finished before more is taken, or
 * the next would be joined to it.
 */
#include "platform/piped_line.h"

#include <algorithm>

#include "platform/line_editor.h"

namespace {

// One byte more than the longest line, for a CR before the line end.
constexpr size_t kKept = LineEditor::kLongestLine + 1;

}  // namespace

bool PipedLine::take(std::string_view input, size_t& position) {
  size_t end = input.find('\n', position);
  size_t stop = end == std::string_view::npos ? input.size() : end;
  size_t room = kKept - bytes_.size();
  bytes_.append(input.substr(position, std::min(stop - position, room)));
  begun_ = begun_ || end != std::string_view::npos || stop > position;
  position = end == std::string_view::npos ? input.size() : end + 1;
  return end != std::string_view::npos;
}

std::string PipedLine::finish() {
  std::string line = std::move(bytes_);
  bytes_.clear();
  begun_ = false;
  if (line.ends_with('\r')) line.pop_back();
  // Cut only after the CR is gone: 4096 bytes and a CR stay whole.
  if (line.size() > LineEditor::kLongestLine) line.resize(LineEditor::kLongestLine);
  return line;
}
