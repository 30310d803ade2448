#!/usr/bin/env bash
# The game's figures beside the limits they are held against, in one run:
#   bench/run.sh [BUILD_DIR]    (make bench builds BUILD_DIR=build-bench first)
# Needs strace, valgrind and python3 beside the build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-bench}" && pwd)
game=$build/duqitan
tools=$build/bench
inputs=${SESSION_INPUTS:-20000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game keeps its save and its lock in here, never in the user's own.
export HOME=$work/home XDG_DATA_HOME=$work/data LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_DATA_HOME"

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }
ratio() { python3 -c "print(f'{$1 / $2:.2f}')"; }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "== Screens, in-process (Google Benchmark) =="
"$tools/screens_bench" --benchmark_out="$work/screens.json" --benchmark_out_format=json \
  > /dev/null 2> "$work/screens.err" || { cat "$work/screens.err"; exit 1; }
python3 "$here/report.py" "$work/screens.json"

echo
echo "== A scripted session through the real binary, piped in, output to /dev/null =="
"$tools/key_script" "$inputs" 20 > "$work/keys" 2> "$work/keys.txt"
echo "script: $(cat "$work/keys.txt") (checked in-process against 20 random dice)"
"$game" < "$work/keys" > "$work/out"
printed=$(stat -c %s "$work/out")
timed=$("$tools/spawn_timer" 15 "$work/keys" /dev/null -- "$game" -- cat "$work/out")
game_us=$(echo "$timed" | sed -n 1p | field median_wall_us)
cat_us=$(echo "$timed" | sed -n 2p | field median_wall_us)
echo "game: ${game_us} us for ${printed} bytes; cat moving the same bytes: ${cat_us} us" \
     "(medians of 15)"
echo "game / cat = $(ratio "$game_us" "$cat_us")   (to be at most 3)"

echo
echo "== Write calls per key press in a pseudo-terminal (strace) =="
key_presses=$(sed -n 's/^\([0-9]*\) inputs.*/\1/p' "$work/keys.txt")
rm -rf "$XDG_DATA_HOME/duqitan"
writes=$(python3 "$here/pty_writes.py" "$work/keys" "$game" | field writes)
echo "${writes} writes for ${key_presses} key presses and typed lines:" \
     "$(ratio "$writes" "$key_presses") per key press   (the limit is 1, to be at most 1.05)"

echo
echo "== Start-up to the title screen and peak memory, against a minimal C++ program =="
printf 3 > "$work/three"
"$game" < "$work/three" > "$work/title.game"
"$tools/minimal_title" < "$work/three" > "$work/title.minimal"
if cmp -s "$work/title.game" "$work/title.minimal"; then
  echo "both print the same $(stat -c %s "$work/title.game") bytes"
else
  echo "WARNING: the minimal program's bytes differ from the game's"
fi
timed=$("$tools/spawn_timer" 300 "$work/three" /dev/null -- "$game" -- "$tools/minimal_title")
game_line=$(echo "$timed" | sed -n 1p)
minimal_line=$(echo "$timed" | sed -n 2p)
game_us=$(echo "$game_line" | field median_wall_us)
minimal_us=$(echo "$minimal_line" | field median_wall_us)
game_kb=$(echo "$game_line" | field peak_rss_kb)
minimal_kb=$(echo "$minimal_line" | field peak_rss_kb)
echo "start-up: game ${game_us} us, minimal ${minimal_us} us (medians of 300):" \
     "$(ratio "$game_us" "$minimal_us")   (to be at most 1.3)"
echo "peak memory: game ${game_kb} KiB, minimal ${minimal_kb} KiB:" \
     "$(ratio "$game_kb" "$minimal_kb")   (to be at most 1.3)"

echo
echo "== Instructions per key press (callgrind) =="
# The real terminal layer and game with dice from a fixed seed: the count
# repeats exactly from run to run, however busy the machine is.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    > /dev/null 2> "$work/callgrind.err"
  sed -n 's/^summary: //p' "$work/callgrind.out"
}
first=$(count "$tools/session_replay" < "$work/keys")
second=$(count "$tools/session_replay" < "$work/keys")
title=$(count "$game" < "$work/three")
minimal=$(count "$tools/minimal_title" < "$work/three")
echo "session: ${first} instructions, $((first / key_presses)) per key press" \
     "(a second run: ${second}$([ "$first" = "$second" ] && echo ', the same'))"
echo "start-up to the title and quit: game ${title}, minimal ${minimal} instructions"
