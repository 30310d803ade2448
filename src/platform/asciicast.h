#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal_encoding.h"

// The lines of an asciicast v2 recording (what `asciinema play` and the
// asciinema web player replay): a header, then one output event for each
// write to the terminal. Pure text, the same for a file and for the page.

// `text` as a JSON string, quotes included: every printable character,
// Chinese too, as its own UTF-8; the quote, the backslash and every control
// code (C0 and C1, DEL, the line and paragraph separators; ESC as \u001b)
// escaped; a byte that forms no UTF-8 character as U+FFFD, so the line is
// always JSON.
std::string jsonString(std::string_view text);

// The header line (without its end): version 2, the window's columns and
// rows, when the recording began (seconds since 1970) and the variables of
// `env` that are set (name, value), as asciinema records TERM and SHELL.
std::string asciicastHeader(int columns, int rows, long long timestamp,
                            const std::vector<std::pair<std::string, std::string>>& env = {});

// One output event (a line, without its end): `seconds` since the start
// and the UTF-8 text written.
std::string asciicastOutput(double seconds, std::string_view utf8);

// A typed line's echo (UTF-8) as a recording shows it: each character
// replaced by as many columns of asterisks as it takes on the screen (one
// full-width asterisk for a character drawn two columns wide as one glyph),
// spaces, control codes and escape sequences kept, so that the screen
// around it is laid out the same and the text typed stays private.
std::string maskTyped(std::string_view utf8,
                      const std::function<CharacterShape(std::string_view)>& shape);
