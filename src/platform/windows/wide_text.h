#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Windows speaks UTF-16 in every call that takes a name; the game speaks
// UTF-8. A Chinese user name in a path is nothing special either way.
// `bytes` are in `codePage`: CP_ACP for those of a pipe or a file.
std::wstring widen(std::string_view bytes, UINT codePage = CP_UTF8);
std::string narrow(std::wstring_view wide);

// Writes the whole of `bytes` to a file or a pipe; false when it stops short,
// GetLastError() saying why.
bool writeWhole(HANDLE file, std::string_view bytes);

// The system's own words for an error code (in the system's language),
// without the line end it puts after them.
std::string systemReason(DWORD error);
