// A table row whose padded name is one column short of its cell: the build
// must stop on it and say which row and which cell.
#include <array>

#include "content/table_rows.h"

constexpr std::array kRows = {content::SkillRow{.name = "七十二变   ", .hp = 10, .mp = 10}};
