#include "console/size_notice.h"

#include <algorithm>
#include <vector>

#include "text/number.h"
#include "text/width.h"

namespace {

std::string sizeText(int columns, int rows) {
  std::string text = "宽";
  appendNumber(text, columns);
  text += " 高";
  appendNumber(text, rows);
  return text;
}

}  // namespace

std::string sizeNotice(int columns, int rows, int neededColumns, int neededRows) {
  std::string now = sizeText(columns, rows);
  std::string needed = sizeText(neededColumns, neededRows);
  std::vector<std::string> lines = {"窗口大小：" + now, "游戏需要：" + needed, "请放大窗口"};
  // A narrow window gets the sizes alone; a line cut short would tell a
  // wrong size, so what does not fit is left out.
  if (gbkWidth(lines[1]) > columns) lines = {now, needed, "请放大窗口"};
  std::erase_if(lines, [&](const std::string& line) { return gbkWidth(line) > columns; });
  if (rows < static_cast<int>(lines.size())) lines.resize(static_cast<size_t>(std::max(rows, 0)));

  std::string notice;
  int top = (rows - static_cast<int>(lines.size())) / 2;
  notice.append(static_cast<size_t>(std::max(top, 0)), '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int left = (columns - gbkWidth(line)) / 2;
    notice.append(static_cast<size_t>(std::max(left, 0)), ' ');
    notice += line;
    if (i + 1 < lines.size()) notice += '\n';
  }
  return notice;
}
