#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A typed line from piped input (a file of keys, another program), taken as
// it comes: each byte looked at once, and past the longest line a terminal
// takes the rest of the line passed over, so that a huge line costs neither
// time nor memory. A CR right before the line end is dropped, as a file of
// keys written on Windows ends its lines in CR LF.
class PipedLine {
 public:
  // Takes what `input` holds from `position` on, up to and with the line
  // end; `position` moves past what was taken. True once the line end came.
  bool take(std::string_view input, size_t& position);
  // Whether anything at all came for the line, its end included.
  bool begun() const { return begun_; }
  // The line without its end (nor a CR before it), at most the longest
  // line; the next line starts afresh.
  std::string finish();

 private:
  std::string bytes_;
  bool begun_ = false;
};
