#!/bin/sh
# check.sh GIT CLANG_FORMAT: fails naming every tracked C or C++ file that
# clang-format would change, with the lines it would change.
git=$1
clang_format=$2
"$git" ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 "$clang_format" --dry-run -Werror
