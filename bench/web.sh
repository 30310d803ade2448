#!/usr/bin/env bash
# The browser game's figures: the site's size as served gzipped, and the time
# from navigation to the whole title in headless Chromium against a page that
# only loads xterm.js and writes the same title bytes.
#   bench/web.sh GAME    (GAME: the desktop game, which gives the title's bytes)
# Needs what make web needs, and chromium; says so and stops when they are missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
game=$1
for tool in emcmake node gzip "${CHROMIUM:-chromium}"; do
  command -v "$tool" > /dev/null || { echo "web figures left out: $tool is missing"; exit 0; }
done

make -C "$root" web > /dev/null 2>&1
site=$root/build-web/site
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bytes=0
for file in "$site"/*; do
  bytes=$((bytes + $(gzip -9c "$file" | wc -c)))
done
kb=$(python3 -c "print(f'{$bytes / 1024:.0f}')")

# The title as the desktop game writes it to a UTF-8 terminal.
HOME=$work XDG_DATA_HOME=$work LANG=C.UTF-8 LC_ALL=C.UTF-8 "$game" < /dev/null > "$work/title"
timed=$(node "$here/web_title.js" "$site" "$work/title" 21)
game_ms=$(echo "$timed" | sed -n 's/.*game_ms=\([^ ]*\).*/\1/p')
minimal_ms=$(echo "$timed" | sed -n 's/.*minimal_ms=\([^ ]*\).*/\1/p')
ratio=$(python3 -c "print(f'{$game_ms / $minimal_ms:.2f}')")

echo
echo "== The game in a web page (headless Chromium) =="
echo "site size gzipped: ${kb} KiB (to be at most 400)"
echo "navigation to the whole title: game ${game_ms} ms, xterm.js alone ${minimal_ms} ms" \
  "(medians of 21): ${ratio} (to be at most 1.25)"
echo
echo "| figure | game | baseline | ratio | goal |"
echo "|---|---|---|---|---|"
echo "| site size, gzipped | ${kb} KiB | | | at most 400 KiB |"
echo "| navigation to the whole title (median) | ${game_ms} ms | ${minimal_ms} ms (xterm.js alone) | ${ratio} | at most 1.25 |"
