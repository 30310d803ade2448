#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The fight log's screen (key 'L'). The log's lines, oldest first, wrapped to
// the window's width (a line's further rows indented by two blanks) and cut
// into pages of the rows the window leaves between the title and the page
// line, from the newest end: every page but the oldest is full, and the
// oldest is filled up with empty rows. An empty log is one page that says so.
std::vector<std::string> fightLogPages(const std::deque<std::string>& lines);
// A page with the title above it, the page line and the prompt below it.
std::string fightLogScreen(std::string_view page, int number, int count);
