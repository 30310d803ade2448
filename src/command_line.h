#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/screen_keys.h"

// What the command line asks of the game that plays.
struct Options {
  std::optional<std::string> logFile;     // --log FILE (or --log=FILE)
  std::optional<std::string> recordFile;  // --record FILE (or --record=FILE)
  bool restoreBackup = false;             // --restore-backup, alone: no game is played
  // --script traditional (true) or simplified (false): the script the game
  // is shown in, whatever the system asks for.
  std::optional<bool> traditional;
};

// What the arguments after the program's name ask for. None plays the game,
// and so do `--log FILE`, `--record FILE` and `--script simplified|traditional`,
// which go into `options`, as does
// `--restore-backup`, alone; `--help` and `--version`, alone, print to `out`
// and end the run with 0; anything else
// is a usage error on `err`, status 2. The answer, when there is one, is the
// exit status (1 when the text could not be written).
std::optional<int> answerCommandLine(std::span<const char* const> arguments, std::FILE* out,
                                     std::FILE* err, Options& options);

// --help's keys: a screen a line, its name in a column of kUsageIndent, then
// what its keys do, going on under the first where a line would pass
// kUsageColumns. A key told with the one before it (A with D) is told once.
inline constexpr size_t kUsageColumns = 84;
inline constexpr size_t kUsageIndent = 17;
std::string keysUsage(const std::vector<ScreenKeys>& screens);
