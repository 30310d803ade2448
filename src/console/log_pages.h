#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The fight log's screen (key 'L'). The log's lines, oldest first, wrapped to
// the window's width (a line's further rows indented by two blanks) and cut
// into pages of the rows the window leaves between the title and the page
// line. Each page is that many rows, the last one filled up with empty rows;
// an empty log is one page that says so.
std::vector<std::string> fightLogPages(const std::deque<std::string>& lines);
// A page with the title above it, the page line and the prompt below it.
std::string fightLogScreen(std::string_view page, int number, int count);
