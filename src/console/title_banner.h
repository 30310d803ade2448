#pragma once

#include <string>

// The title: the large 渡奇谭 banner and the information box, bright yellow.
std::string showTitle();
