#!/usr/bin/env bash
# What a player feels, beside the least a program could cost, in one run:
#   bench/run.sh [BUILD_DIR]    (make bench builds BUILD_DIR=build-bench first)
# Needs python3, strace and valgrind beside the build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-bench}" && pwd)
game=$build/duqitan
tools=$build/bench
inputs=${SESSION_INPUTS:-20000}

for tool in python3 strace valgrind; do
  command -v "$tool" > /dev/null || { echo "make bench needs $tool" >&2; exit 1; }
done
for program in key_script session_replay spawn_timer minimal_title answer_keys; do
  [ -x "$tools/$program" ] || { echo "make bench: $tools/$program was not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game keeps its save and its lock in here, never in the user's own.
export HOME=$work/home XDG_DATA_HOME=$work/data LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_DATA_HOME"

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }
ratio() { python3 -c "print(f'{$1 / $2:.2f}')"; }
rows=()
row() { rows+=("$(printf '| %s | %s | %s | %s | %s |' "$@")"); }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$tools/key_script" "$inputs" 20 > "$work/keys" 2> "$work/keys.txt"
# The same script as a player of the Traditional game types it (草木劍).
"$tools/key_script" "$inputs" 0 traditional > "$work/keys.tw" 2> /dev/null
key_presses=$(sed -n 's/^\([0-9]*\) inputs.*/\1/p' "$work/keys.txt")
echo "key script: $(cat "$work/keys.txt") (checked in-process against 20 random dice)"

echo
echo "== Write calls per key press in a pseudo-terminal (strace), the real game =="
writes=$(python3 "$here/pty_writes.py" "$work/keys" "$game" | field writes)
rm -rf "${XDG_DATA_HOME:?}/duqitan"
writes_ratio=$(ratio "$writes" "$key_presses")
echo "${writes} writes for ${key_presses} key presses and typed lines: ${writes_ratio}" \
  "(the limit is 1, to be at most 1.05)"
row "write calls per key press, pty" "$writes writes" "$key_presses inputs" "$writes_ratio" \
  "at most 1.05"

echo
echo "== Key-to-screen latency in a pseudo-terminal, against a program answering prepared screens =="
latency=$(python3 "$here/pty_latency.py" "$work/keys" "$tools/session_replay" \
  "$tools/answer_keys" "${LATENCY_KEYS:-3000}" "${LATENCY_RUNS:-5}")
game_us=$(echo "$latency" | field game_median_us)
minimal_us=$(echo "$latency" | field minimal_median_us)
latency_ratio=$(ratio "$game_us" "$minimal_us")
echo "$(echo "$latency" | field screens) screens of the script's first" \
  "$(echo "$latency" | field keys) keys, $(echo "$latency" | field runs) runs each:" \
  "game ${game_us} us, minimal ${minimal_us} us (medians): ${latency_ratio} (to be at most 1.2)"
row "key to whole screen, pty (median)" "$game_us µs" "$minimal_us µs (prepared screens)" \
  "$latency_ratio" "at most 1.2"

echo
echo "== Instructions per key press (callgrind), the fixed-seed replay =="
# The real terminal layer and game with dice from a fixed seed: the count
# repeats exactly from run to run, however busy the machine is.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    > /dev/null 2> "$work/callgrind.err"
  sed -n 's/^summary: //p' "$work/callgrind.out"
}
# A GBK terminal is given the same keys in GBK; the Traditional game (its
# screens in Taiwan's characters) the keys as its player types them.
replay() {
  local codeset=$1 keys=$2 script=${3:-simplified} first second per_key name
  first=$(count "$tools/session_replay" "$codeset" "$script" < "$keys")
  second=$(count "$tools/session_replay" "$codeset" "$script" < "$keys")
  per_key=$((first / key_presses))
  name=$codeset
  if [ "$script" = traditional ]; then name="$codeset, Traditional"; fi
  echo "$name: ${first} instructions, ${per_key} per key press (a second run:" \
    "${second}$([ "$first" = "$second" ] && echo ', the same')) (to be at most 60,000)"
  row "instructions per key press, $name" "$per_key" "$key_presses inputs, fixed-seed dice" "" \
    "at most 60,000"
}
replay UTF-8 "$work/keys"
replay UTF-8 "$work/keys.tw" traditional
if iconv -f UTF-8 -t GBK "$work/keys" > "$work/keys.gbk" &&
   iconv -f UTF-8 -t GBK "$work/keys.tw" > "$work/keys.tw.gbk"; then
  replay GBK "$work/keys.gbk"
  replay GBK "$work/keys.tw.gbk" traditional
else
  echo "GBK: this system cannot convert to GBK (iconv), so the GBK replays are left out"
fi

echo
echo "== Start-up to the title and peak memory, against a minimal C program (stdio) =="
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
memory=$(python3 "$here/peak_memory.py" 20 3 "$game" -- "$tools/minimal_title")
game_kb=$(echo "$memory" | sed -n 1p | field peak_kb)
minimal_kb=$(echo "$memory" | sed -n 2p | field peak_kb)
start_ratio=$(ratio "$game_us" "$minimal_us")
memory_ratio=$(ratio "$game_kb" "$minimal_kb")
echo "start-up: game ${game_us} us, minimal ${minimal_us} us (medians of 300):" \
  "${start_ratio} (to be at most 1.5)"
echo "peak memory at the title (VmHWM, the largest of 20): game ${game_kb} KiB," \
  "minimal ${minimal_kb} KiB: ${memory_ratio} (to be at most 2)"
row "start-up to the title and quit (median)" "$game_us µs" "$minimal_us µs (minimal C program)" \
  "$start_ratio" "at most 1.5"
row "peak memory at the title" "$game_kb KiB" "$minimal_kb KiB (minimal C program)" \
  "$memory_ratio" "at most 2"

echo
echo "| figure | game | baseline | ratio | goal |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"

bash "$here/web.sh" "$game"
