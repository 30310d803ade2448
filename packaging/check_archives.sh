#!/usr/bin/env bash
# The two downloads as a player meets them:
#   packaging/check_archives.sh WINDOWS_ZIP SITE_ARCHIVE
# duqitan-VERSION-windows.zip holds duqitan.exe and README.txt, the player's
# instructions in Chinese (UTF-8 with a byte order mark, CR LF line ends, the
# keys and where the save lives); duqitan-VERSION-site.tar.gz unpacks into one
# folder whose page asks only for files beside it.
set -euo pipefail
zip=$1
site=$2
fail() {
  echo "archive check: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(basename "$zip" | sed -n 's/^duqitan-\(.*\)-windows\.zip$/\1/p')
[ -n "$version" ] || fail "$zip is not named duqitan-VERSION-windows.zip"
mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
[ "$(cd "$work/zip" && find . -type f | sort | tr '\n' ' ')" = "./README.txt ./duqitan.exe " ] ||
  fail "$zip holds $(cd "$work/zip" && find . | tr '\n' ' ')"
[ "$(head -c 2 "$work/zip/duqitan.exe")" = MZ ] || fail "duqitan.exe is not a Windows program"
readme=$work/zip/README.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "README.txt does not start with UTF-8's byte order mark"
iconv -f UTF-8 -t UTF-8 "$readme" > /dev/null || fail "README.txt is not UTF-8"
lines=$(tr -cd '\n' < "$readme" | wc -c)
crlf=$(grep -c $'\r$' "$readme" || true)
[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "README.txt has $lines lines, $crlf of them ending in CR LF"
for words in "$version" '1 新的开始' '2 再续前缘' 'A 普通攻击' 'W A S D' '0 存档并退出游戏' \
  '%APPDATA%\duqitan\vey.dat' 'D:\vey.dat' '119 列、24 行'; do
  grep -qF "$words" "$readme" || fail "README.txt does not say '$words'"
done

name=duqitan-$version-site
[ "$(basename "$site")" = "$name.tar.gz" ] || fail "$site is not named $name.tar.gz"
[ "$(tar tzf "$site" | cut -d/ -f1 | sort -u)" = "$name" ] || fail "$site does not unpack into $name/ alone"
tar xzf "$site" -C "$work"
for file in index.html duqitan.js duqitan.wasm page.js page.css xterm.js xterm.css; do
  [ -s "$work/$name/$file" ] || fail "$name/ has no $file"
done
# Every file the page names is beside it: the folder works wherever it is served from.
for ref in $(grep -Eo '(src|href)="[^"]*"' "$work/$name/index.html" | sed 's/^[a-z]*="//; s/"$//'); do
  case $ref in
    data:*) ;;
    /* | *://*) fail "index.html names $ref, which is not beside it" ;;
    *) [ -f "$work/$name/$ref" ] || fail "index.html names $ref, which the archive lacks" ;;
  esac
done
echo "the downloads of duqitan $version: $(basename "$zip"), $(basename "$site")"
