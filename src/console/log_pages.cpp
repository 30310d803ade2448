#include "console/log_pages.h"

#include "console/colour.h"
#include "console/page_line.h"
#include "console/screen_size.h"
#include "text/number.h"
#include "text/utf8.h"
#include "text/width.h"

namespace {

// The title above a page and the page line and the prompt below it.
constexpr int kPageRows = kScreenRows - 3;
constexpr std::string_view kIndent = "  ";

// The rows of one line of the log, none wider than the window.
void appendRows(std::vector<std::string>& rows, std::string_view line) {
  std::string row;
  int width = 0;
  while (!line.empty()) {
    // The min keeps a character cut off at the end of the line from taking more bytes than are
    // left.
    size_t length = std::min(utf8Length(static_cast<unsigned char>(line.front())), line.size());
    std::string_view character = line.substr(0, length);
    int columns = gbkWidth(character);
    // A wide character that would stick out moves down whole: in 119 columns, one of width 2 after
    // 118 letters starts the next row, which is then 2 + 2 = 4 wide.
    if (width + columns > kScreenColumns) {
      rows.push_back(std::move(row));
      row = kIndent;
      width = gbkWidth(kIndent);
    }
    row += character;
    width += columns;
    line.remove_prefix(length);
  }
  // An empty line still gives one empty row.
  rows.push_back(std::move(row));
}

}  // namespace

std::vector<std::string> fightLogPages(const std::deque<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) appendRows(rows, line);
  if (rows.empty()) rows.emplace_back("还没有任何战斗记录。");
  // Cut from the newest end: the page the log opens on is full, and only the
  // oldest may hold fewer rows.
  const size_t count = (rows.size() + kPageRows - 1) / kPageRows;
  const size_t oldestRows = rows.size() - (count - 1) * kPageRows;
  std::vector<std::string> pages;
  for (size_t first = 0, end = oldestRows; first < rows.size(); first = end, end += kPageRows) {
    std::string page;
    for (size_t row = first; row < first + kPageRows; ++row) {
      if (row < end) page += rows[row];
      page += '\n';
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

std::string fightLogScreen(std::string_view page, int number, int count) {
  std::string out;
  appendColoured(out, Colour::kCyan, " 战斗记录（最新的在最后）");
  out += '\n';
  out += page;
  appendPageLine(out, number, count);
  out += "输入A或D左右翻页，输入0返回：";
  return out;
}
