#pragma once

#include <cstdio>
#include <optional>
#include <span>

// What the arguments after the program's name ask for. None plays the game;
// `--help` and `--version` print to `out` and end the run with 0; anything
// else is a usage error on `err`, status 2. The answer, when there is one, is
// the exit status (1 when the text could not be written).
std::optional<int> answerCommandLine(std::span<const char* const> arguments, std::FILE* out,
                                     std::FILE* err);
