#pragma once

#include <functional>
#include <string>

#include "console/console.h"

// A screen of `count` pages: clears and shows page `page` (from 1), drawn by
// `draw`, and turns the pages on A and D (neither before the first nor past
// the last) until another key comes, which it returns. `page` is left on the
// page shown last.
int turnPages(Console& console, int count, int& page, const std::function<std::string(int)>& draw);
