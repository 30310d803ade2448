#!/usr/bin/env bash
# The Windows build under wine: its layer tests, then duqitan.exe with piped
# keys against the Linux build's bytes for the same keys, in both of the
# codesets a Windows console program meets (the ANSI code page 936 and 65001),
# the save moving between the two, a damaged save, the order of a save's calls
# into the system, "D:\vey.dat" read while %APPDATA% holds none, a save held
# open by another program, the single-copy lock, and the GBK codec on every
# character.
#
#   tests/windows/run.sh LINUX_BUILD WINDOWS_BUILD [CMAKE_FLAGS]
set -euo pipefail
cd "$(dirname "$0")/../.."
linux=$1
windows=$2
flags=${3:-}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all WINEPREFIX=$PWD/$windows/wineprefix

# shellcheck disable=SC2086
cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DDUQITAN_TESTS=ON $flags >/dev/null
cmake --build "$windows" -j "$jobs"
# shellcheck disable=SC2086
cmake -S . -B "$linux" -DDUQITAN_TESTS=ON $flags >/dev/null
cmake --build "$linux" --target duqitan gbk_table -j "$jobs"

exe=$PWD/$windows/duqitan.exe
echo "== the exe's imports (system libraries only)"
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
echo "$imports" | tr '\n' ' '
echo
for dll in $imports; do
  case $dll in
    kernel32.dll | msvcrt.dll | ole32.dll | shell32.dll | user32.dll | advapi32.dll) ;;
    *) echo "duqitan.exe needs $dll, which Windows does not ship"; exit 1 ;;
  esac
done

# One wineserver for every run below (each start of a new one costs seconds);
# the first start makes the prefix (about 20 s).
# wine's own services, started with the first program, keep its output open:
# they are started here, on nothing, so that no pipe below waits for them.
"$wineserver" -p </dev/null >/dev/null 2>&1 &
"$wine" wineboot </dev/null >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
work=$(mktemp -d)

echo "== the layer tests under wine"
ctest --test-dir "$windows" --output-on-failure -j "$jobs" --timeout 120

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
same() {  # what, expected file, actual file
  if cmp -s "$2" "$3"; then echo "ok: $1"; else fail "$1 ($(cmp "$2" "$3" 2>&1 | head -1))"; fi
}

echo "== the GBK codec on every character, against the Linux one"
"$linux/tests/windows/gbk_table" >"$work/gbk-linux"
"$wine" "$windows/tests/windows/gbk_table.exe" >"$work/gbk-windows"
same "GBK table ($(wc -l <"$work/gbk-linux") lines)" "$work/gbk-linux" "$work/gbk-windows"

# The same exe under the ANSI code page 65001: a manifest beside it asks for
# UTF-8, as a program built for it would.
mkdir -p "$work/utf8"
cp "$exe" "$work/utf8/duqitan.exe"
cp tests/windows/utf8.manifest "$work/utf8/duqitan.exe.manifest"

appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
winsave="$appdata/duqitan/vey.dat"
linsave="$work/xdg/duqitan/vey.dat"

# run_linux LOCALE KEYS OUT [ARGUMENTS]; run_windows LOCALE KEYS OUT [ARGUMENTS]. The status
# goes to OUT.status.
run_linux() {
  local status=0
  XDG_DATA_HOME=$work/xdg LANG=$1 LC_ALL=$1 "$linux/duqitan" "${@:4}" <"$2" >"$3" 2>"$3.err" ||
    status=$?
  echo "$status" >"$3.status"
}
run_windows() {
  local status=0 program=$exe
  [ "$1" = C.UTF-8 ] && program=$work/utf8/duqitan.exe
  LANG=$1 LC_ALL=$1 "$wine" "$program" "${@:4}" <"$2" >"$3" 2>"$3.err" || status=$?
  echo "$status" >"$3.status"
}
fresh() {
  rm -rf "$work/xdg" "$appdata/duqitan"
  mkdir -p "$work/xdg"
}

# Every screen where no dice decide: the title, the intro, the carousel both
# ways, the character, skill and equipment screens with a typed name, the bag,
# a talk, both maps (M and the right arrow), travel by number and by
# direction, the shop's pages, and saving at '0'.
keys() {  # codeset-specific bytes of the typed name
  printf '1xddaa 11 x023x21%s\nx02x3xm\033[C51m50m6da00' "$1"
}
keys "$(printf '草木剑' | iconv -f UTF-8 -t GBK)" >"$work/keys-gbk"
keys '草木剑' >"$work/keys-utf8"
printf '210' >"$work/continue"
printf '1 dd 0' >"$work/new-game"  # 沙悟净, saved over whatever hero was there

for run in zh_CN.GBK:gbk C.UTF-8:utf8; do
  locale=${run%:*} codeset=${run#*:}
  echo "== piped session, $codeset"
  fresh
  run_linux "$locale" "$work/keys-$codeset" "$work/linux-$codeset"
  run_windows "$locale" "$work/keys-$codeset" "$work/windows-$codeset"
  same "session screens ($(wc -c <"$work/linux-$codeset") bytes)" "$work/linux-$codeset" \
    "$work/windows-$codeset"
  same "session exit status" "$work/linux-$codeset.status" "$work/windows-$codeset.status"
  same "the save after the session" "$linsave" "$winsave"
  cp "$linsave" "$work/simplified-save-$codeset"

  echo "== a Linux save continued on Windows and back, $codeset"
  cp "$linsave" "$work/linux-save"
  run_linux "$locale" "$work/continue" "$work/linux-continued-$codeset"
  cp "$work/linux-save" "$winsave"
  run_windows "$locale" "$work/continue" "$work/windows-continued-$codeset"
  same "continued screens" "$work/linux-continued-$codeset" "$work/windows-continued-$codeset"
  same "the save after continuing" "$linsave" "$winsave"
  cp "$winsave" "$linsave"
  run_linux "$locale" "$work/continue" "$work/linux-again-$codeset"
  same "a Windows save continued on Linux" "$work/linux-continued-$codeset" \
    "$work/linux-again-$codeset"
done

# The game in Traditional characters: the user's language (wine takes it from
# the locale: zh-TW, zh-HK) chooses it on Windows as the locale does on Linux,
# and --script on both (here over GBK, the code page 936); the name typed in
# Traditional characters. Every screen is the Linux game's, which
# tests/script holds to OpenCC's conversion of the Simplified game; the save
# is the Simplified game's, and a Simplified game continues it.
keys "$(printf '草木劍' | iconv -f UTF-8 -t GBK)" >"$work/keys-traditional-gbk"
keys '草木劍' >"$work/keys-traditional-utf8"
for run in zh_TW.UTF-8:utf8: zh_HK.UTF-8:utf8: zh_CN.GBK:gbk:--script=traditional; do
  IFS=: read -r locale codeset option <<<"$run"
  echo "== piped session in Traditional characters, $locale $option"
  fresh
  run_linux "$locale" "$work/keys-traditional-$codeset" "$work/linux-traditional" $option
  run_windows "$locale" "$work/keys-traditional-$codeset" "$work/windows-traditional" $option
  same "Traditional screens ($(wc -c <"$work/linux-traditional") bytes)" \
    "$work/linux-traditional" "$work/windows-traditional"
  cmp -s "$work/linux-traditional" "$work/linux-$codeset" && fail "the screens are the Simplified ones"
  grep -q '新的開始' <(iconv -f "${codeset/utf8/UTF-8}" -t UTF-8 "$work/windows-traditional") ||
    fail "no Traditional title"
  same "the save is the Simplified game's" "$work/simplified-save-$codeset" "$winsave"
  run_windows C.UTF-8 "$work/continue" "$work/windows-continued-traditional"
  same "a Simplified game continues it" "$work/linux-continued-utf8" \
    "$work/windows-continued-traditional"
done

# The same keys from a file written on Windows, its line ends CR LF: the CR
# before a line end is no part of the typed name on either, and the screens
# are those of the LF keys.
for run in zh_CN.GBK:gbk C.UTF-8:utf8; do
  locale=${run%:*} codeset=${run#*:}
  echo "== piped session with CR LF line ends, $codeset"
  sed 's/$/\r/' "$work/keys-$codeset" | head -c -1 >"$work/keys-crlf-$codeset"
  fresh
  run_linux "$locale" "$work/keys-crlf-$codeset" "$work/linux-crlf-$codeset"
  same "Linux: CR LF keys show the LF keys' screens" "$work/linux-$codeset" \
    "$work/linux-crlf-$codeset"
  run_windows "$locale" "$work/keys-crlf-$codeset" "$work/windows-crlf-$codeset"
  same "Windows: the same screens as Linux" "$work/linux-crlf-$codeset" \
    "$work/windows-crlf-$codeset"
done

# A flight and a purchase: the fight log's lines, with no dice deciding them.
printf '1x 40x6100' >"$work/log-keys"
for locale in zh_CN.GBK C.UTF-8; do
  echo "== --log FILE, the same UTF-8 lines on both, $locale"
  fresh
  printf '上一局\n' >"$work/linux.log"
  cp "$work/linux.log" "$work/windows.log"
  XDG_DATA_HOME=$work/xdg LANG=$locale LC_ALL=$locale "$linux/duqitan" --log "$work/linux.log" \
    <"$work/log-keys" >/dev/null 2>&1 || fail "the Linux run with --log, status $?"
  LANG=$locale LC_ALL=$locale "$wine" "$exe" --log "$work/windows.log" <"$work/log-keys" \
    >/dev/null 2>&1 || fail "the Windows run with --log, status $?"
  same "the log's lines ($(wc -l <"$work/linux.log") lines)" "$work/linux.log" "$work/windows.log"
done
grep -q '^孙悟空逃离了与六耳猕猴的战斗$' "$work/windows.log" || fail "the flight in the log"
status=0
"$wine" "$exe" --log "$work/missing/fight.log" </dev/null >/dev/null 2>"$work/log-error" || status=$?
[ "$status" = 2 ] || fail "a log file that cannot be opened: status $status"
grep -q "cannot open the log file" "$work/log-error" || fail "a log file that cannot be opened: $(cat "$work/log-error")"

# Names taken from the UTF-16 command line and opened as they are: 战斗 lies outside the ANSI
# code page of a C locale, the monkey outside every ANSI code page.
for locale in C.UTF-8 zh_CN.GBK; do
  for name in 战斗.log 战斗🐒.log; do
    echo "== --log and --record named $name, $locale"
    fresh
    rm -f "$work/$name" "$work/$name.cast"
    status=0
    LANG=$locale LC_ALL=$locale "$wine" "$exe" --log "$work/$name" --record "$work/$name.cast" \
      <"$work/log-keys" >/dev/null 2>"$work/name-error" || status=$?
    [ "$status" = 0 ] || fail "--log $name: status $status: $(cat "$work/name-error")"
    grep -q '^孙悟空逃离了与六耳猕猴的战斗$' "$work/$name" || fail "the log named $name, $locale"
    python3 tests/windows/cast_output.py "$work/$name.cast" >/dev/null || fail "the recording named $name"
  done
done

# The save's files, by whatever name, and one file for both, are refused before anything is opened.
echo "== the save's own files refused as a log or a recording"
fresh
mkdir -p "$(dirname "$winsave")"
printf 'the save\n' >"$winsave"
printf 'the backup\n' >"$winsave.bak"
printf 'the player'"'"'s\n' >"$work/mine.log"
winappdata='C:\users\'"$(whoami)"'\AppData\Roaming\duqitan'
for arguments in "--record|$winsave" "--record|$winappdata\VEY.DAT" "--log|$winappdata\vey.dat.bak" \
  "--log|$winappdata\vey.lock" "--log|$work/mine.log|--record|$work/../$(basename "$work")/mine.log"; do
  IFS='|' read -r -a words <<<"$arguments"
  status=0
  "$wine" "$exe" "${words[@]}" </dev/null >/dev/null 2>"$work/own-error" || status=$?
  [ "$status" = 2 ] || fail "${words[*]}: status $status: $(cat "$work/own-error")"
  grep -q "is the game's own file\|name one file" "$work/own-error" || fail "${words[*]}: $(cat "$work/own-error")"
done
[ "$(cat "$winsave")" = "the save" ] || fail "the save was written as a log or a recording"
[ "$(cat "$winsave.bak")" = "the backup" ] || fail "the backup was written as a log"
[ "$(cat "$work/mine.log")" = "the player's" ] || fail "the one file for both was written"
echo "ok: the save's own files and one file for both refused"

# --record FILE: the same recording on both, whose output is the screens' bytes in UTF-8.
for run in zh_CN.GBK:gbk C.UTF-8:utf8; do
  locale=${run%:*} codeset=${run#*:}
  echo "== --record FILE, $codeset"
  fresh
  XDG_DATA_HOME=$work/xdg LANG=$locale LC_ALL=$locale "$linux/duqitan" --record "$work/linux.cast" \
    <"$work/keys-$codeset" >"$work/linux-recorded" 2>/dev/null || fail "the Linux run with --record, status $?"
  program=$exe
  [ "$codeset" = utf8 ] && program=$work/utf8/duqitan.exe
  LANG=$locale LC_ALL=$locale "$wine" "$program" --record "$work/windows.cast" \
    <"$work/keys-$codeset" >/dev/null 2>&1 || fail "the Windows run with --record, status $?"
  python3 tests/windows/cast_output.py "$work/linux.cast" >"$work/linux-cast-output" || fail "the Linux recording"
  python3 tests/windows/cast_output.py "$work/windows.cast" >"$work/windows-cast-output" || fail "the Windows recording"
  if [ "$codeset" = gbk ]; then
    iconv -f GBK -t UTF-8 "$work/linux-recorded" >"$work/linux-recorded-utf8"
  else
    cp "$work/linux-recorded" "$work/linux-recorded-utf8"
  fi
  same "the recording shows the screens' bytes" "$work/linux-recorded-utf8" "$work/linux-cast-output"
  same "the Windows recording shows the same" "$work/linux-cast-output" "$work/windows-cast-output"
done
status=0
"$wine" "$exe" --record "$work/missing/run.cast" </dev/null >/dev/null 2>"$work/record-error" || status=$?
[ "$status" = 2 ] || fail "a recording file that cannot be opened: status $status"
grep -q "cannot open the recording file" "$work/record-error" || fail "a recording file that cannot be opened: $(cat "$work/record-error")"

echo "== a damaged save is refused and left as it was"
fresh
mkdir -p "$(dirname "$linsave")" "$(dirname "$winsave")"
head -c 40 "$work/linux-save" >"$linsave"
cp "$linsave" "$winsave"
cp "$linsave" "$work/damaged"
run_linux zh_CN.GBK "$work/continue" "$work/linux-damaged"
run_windows zh_CN.GBK "$work/continue" "$work/windows-damaged"
same "damaged-save screens" "$work/linux-damaged" "$work/windows-damaged"
same "damaged-save exit status" "$work/linux-damaged.status" "$work/windows-damaged.status"
same "the damaged save untouched" "$work/damaged" "$winsave"

echo "== each save keeps the one before it as vey.dat.bak, which --restore-backup puts back"
fresh
mkdir -p "$(dirname "$winsave")"
cp "$work/linux-save" "$winsave"
run_windows zh_CN.GBK "$work/continue" "$work/windows-backup"
[ -f "$winsave.bak" ] && fail "the same save again made a backup"
run_windows zh_CN.GBK "$work/new-game" "$work/windows-backup"
same "the save before kept as vey.dat.bak" "$work/linux-save" "$winsave.bak"
cp "$work/damaged" "$winsave"
run_windows C.UTF-8 "$work/continue" "$work/windows-damaged-backup"
grep -qxF "上一个存档完好地留在C:\\users\\$(whoami)\\AppData\\Roaming\\duqitan\\vey.dat.bak，用 duqitan --restore-backup 恢复它" \
  "$work/windows-damaged-backup" || fail "a damaged save names the backup: $(cat "$work/windows-damaged-backup")"
cp "$work/damaged" "$winsave.bak"
restore() {  # OUT: --restore-backup under code page 65001; the status goes to OUT.status
  local status=0
  "$wine" "$work/utf8/duqitan.exe" --restore-backup >"$1" 2>&1 </dev/null || status=$?
  echo "$status" >"$1.status"
}
restore "$work/restore-damaged"
[ "$(cat "$work/restore-damaged.status")" = 1 ] || fail "a damaged backup restored: status $(cat "$work/restore-damaged.status")"
grep -q "^备份存档已损坏，没有恢复：" "$work/restore-damaged" || fail "a damaged backup: $(cat "$work/restore-damaged")"
same "the damaged save untouched by a refused restore" "$work/damaged" "$winsave"
cp "$work/linux-save" "$winsave.bak"
restore "$work/restore-good"
[ "$(cat "$work/restore-good.status")" = 0 ] || fail "a sound backup not restored: $(cat "$work/restore-good")"
grep -qxF "已用备份存档恢复了存档：C:\\users\\$(whoami)\\AppData\\Roaming\\duqitan\\vey.dat" "$work/restore-good" || fail "the restore said: $(cat "$work/restore-good")"
same "the backup restored" "$work/linux-save" "$winsave"
echo "ok: a damaged backup refused with status 1, a sound one restored"
rm -f "$appdata/duqitan/vey.lock"
mkdir "$appdata/duqitan/vey.lock"  # no lock can be taken: nothing is restored
cp "$winsave" "$work/before-unlocked"
restore "$work/restore-unlocked"
[ "$(cat "$work/restore-unlocked.status")" = 1 ] || fail "a restore without the lock: status $(cat "$work/restore-unlocked.status")"
grep -q "^无法锁定存档，没有恢复备份存档：C:.*vey.lock：" "$work/restore-unlocked" || fail "a restore without the lock said: $(cat "$work/restore-unlocked")"
same "the save untouched by a restore without the lock" "$work/before-unlocked" "$winsave"
rmdir "$appdata/duqitan/vey.lock"

echo "== a save is on the disk before it replaces the old one"
# wine's trace of the calls into the system while a continued game saves.
fresh
mkdir -p "$(dirname "$winsave")"
cp "$work/linux-save" "$winsave"
WINEDEBUG=+relay LANG=zh_CN.GBK "$wine" "$exe" <"$work/new-game" 2>&1 >/dev/null |
  grep -E '\.(CreateFileW|WriteFile|FlushFileBuffers|CloseHandle|MoveFileExW)\(' >"$work/relay" || true
if python3 tests/windows/save_calls.py "$work/relay"; then
  echo "ok: written, flushed, closed, then moved over the save with write-through; the old save's copy then moved onto vey.dat.bak"
else
  fail "the save's calls"
fi
rm -f "$work/relay"

echo "== D:\\vey.dat, continued while %APPDATA% holds no save"
fresh
mkdir -p "$work/drive-d"
cp "$work/linux-save" "$work/drive-d/vey.dat"
ln -sfn "$work/drive-d" "$WINEPREFIX/dosdevices/d:"
run_windows zh_CN.GBK "$work/continue" "$work/windows-old"
# Nor is it ever written as a log or a recording.
for flag in --log --record; do
  status=0
  "$wine" "$exe" "$flag" 'D:\VEY.DAT' </dev/null >/dev/null 2>"$work/own-error" || status=$?
  [ "$status" = 2 ] && grep -q "is the game's own file" "$work/own-error" ||
    fail "$flag D:\\vey.dat: status $status: $(cat "$work/own-error")"
done
rm -f "$WINEPREFIX/dosdevices/d:"
same "continued from D:" "$work/linux-continued-gbk" "$work/windows-old"
same "D:\\vey.dat only read" "$work/linux-save" "$work/drive-d/vey.dat"
[ -f "$winsave" ] || fail "the next save went to %APPDATA%"

echo "== a save another program holds open is refused with the reason, and kept"
# Not as no save: the old D:\vey.dat is neither continued nor let replace it.
fresh
mkdir -p "$(dirname "$winsave")" "$work/drive-d"
cp "$work/linux-save" "$winsave"
{
  printf '猪八戒\n' | iconv -f UTF-8 -t GBK
  tail -n +2 "$work/linux-save"
} >"$work/drive-d/vey.dat"
cp "$work/drive-d/vey.dat" "$work/old-save"
mkfifo "$work/holding"
"$wine" "$windows/tests/windows/hold_file.exe" \
  "C:\\users\\$(whoami)\\AppData\\Roaming\\duqitan\\vey.dat" <"$work/holding" >"$work/holder" &
holder=$!
exec 8>"$work/holding"  # held for as long as this is open
for _ in $(seq 100); do grep -q held "$work/holder" && break; sleep 0.1; done
grep -q held "$work/holder" || fail "the holder did not hold the save: $(cat "$work/holder")"
for drive in "a D: drive" "no D: drive"; do
  [ "$drive" = "a D: drive" ] && ln -sfn "$work/drive-d" "$WINEPREFIX/dosdevices/d:"
  run_windows zh_CN.GBK "$work/continue" "$work/windows-held"
  rm -f "$WINEPREFIX/dosdevices/d:"
  said=$(iconv -f GBK -t UTF-8 "$work/windows-held")
  case $said in
    *"存档无法打开：C:\\users\\"*"\\duqitan\\vey.dat："*) echo "ok: refused with the reason, $drive" ;;
    *) fail "no reason for the held save, $drive: $said" ;;
  esac
  case $said in
    *无存档* | *你现在所处在*) fail "the held save was taken for none, $drive: $said" ;;
  esac
  [ "$(cat "$work/windows-held.status")" = 1 ] ||
    fail "the status $(cat "$work/windows-held.status") with the held save, $drive"
done
exec 8>&-
wait "$holder" || fail "the holder's status $?"
same "the held save untouched" "$work/linux-save" "$winsave"
same "D:\\vey.dat untouched" "$work/old-save" "$work/drive-d/vey.dat"

echo "== a save and a restore killed at random moments: the next start keeps the save and the backup"
# Killed (SIGKILL) at a random moment of the run, then a start that quits at
# the title and puts in place what the run left. The save and the backup are
# then the ones before the run or the ones after it, and nothing else is left.
fresh
printf '1 d 0' >"$work/third-game"  # 猪八戒
run_linux C.UTF-8 "$work/new-game" "$work/linux-new-game"
cp "$linsave" "$work/save-b"
run_linux C.UTF-8 "$work/third-game" "$work/linux-third-game"
cp "$linsave" "$work/save-c"
printf '3' >"$work/quit"
# put_in_place MODE: the files before a run of MODE (save or restore); its
# arguments and keys in $arguments and $keys, the files after it in $after.
put_in_place() {
  rm -rf "$appdata/duqitan"
  mkdir -p "$appdata/duqitan"
  cp "$work/linux-save" "$winsave"
  cp "$work/save-b" "$winsave.bak"
  if [ "$1" = save ]; then
    arguments=() keys=$work/third-game after="save-c linux-save"
  else
    arguments=(--restore-backup) keys=/dev/null after="save-b linux-save"
  fi
}
# start MODE: the run in the background, its process in $victim. A save's
# last key, the '0' that saves, waits on the FIFO held open as descriptor 9.
start() {
  put_in_place "$1"
  if [ "$1" = save ]; then
    rm -f "$work/keys-fifo"
    mkfifo "$work/keys-fifo"
    LANG=C.UTF-8 LC_ALL=C.UTF-8 "$wine" "$work/utf8/duqitan.exe" <"$work/keys-fifo" \
      >/dev/null 2>&1 &
    victim=$!
    exec 9>"$work/keys-fifo"
    head -c -1 "$keys" >&9
  else
    LANG=C.UTF-8 LC_ALL=C.UTF-8 "$wine" "$work/utf8/duqitan.exe" "${arguments[@]}" <"$keys" \
      >/dev/null 2>&1 &
    victim=$!
  fi
}
# go MODE: a save's last key, once the game is past its start.
go() {
  [ "$1" = save ] || return 0
  sleep 0.3
  printf '0' >&9
}
declare -A lasts  # how long a whole run of each mode takes from go, in ms
for mode in save restore; do
  start "$mode"
  go "$mode"
  began=$(date +%s%N)
  wait "$victim" || fail "a whole $mode run: status $?"
  lasts[$mode]=$((($(date +%s%N) - began) / 1000000))
  exec 9>&-
done
rounds=0 kills=0 before=0 between=0 started=$SECONDS
while ((SECONDS - started < 90 && rounds < 120)); do
  rounds=$((rounds + 1))
  mode=save
  ((rounds % 2)) || mode=restore
  last=${lasts[$mode]}
  delay=$((RANDOM % (last + 2)))
  start "$mode"
  go "$mode"
  sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
  kill -9 "$victim" 2>/dev/null || true
  status=0
  wait "$victim" 2>/dev/null || status=$?
  [ "$status" = 137 ] && kills=$((kills + 1))
  [ -e "$appdata/duqitan/.vey.dat.previous" ] && between=$((between + 1))
  exec 9>&-
  run_windows C.UTF-8 "$work/quit" "$work/after-kill"
  left=$(cd "$appdata/duqitan" && ls -A | tr '\n' ' ')
  [ "$left" = "vey.dat vey.dat.bak vey.lock " ] || fail "$mode killed after $delay ms: the folder holds $left"
  if cmp -s "$winsave" "$work/linux-save" && cmp -s "$winsave.bak" "$work/save-b"; then
    before=$((before + 1))
    continue
  fi
  read -r save backup <<<"$after"
  cmp -s "$winsave" "$work/$save" && cmp -s "$winsave.bak" "$work/$backup" ||
    fail "$mode killed after $delay ms: neither the files before it nor those after it"
done
echo "ok: $rounds runs (a save ${lasts[save]} ms from its key, a restore ${lasts[restore]} ms), $kills killed before they ended, $before leaving the files as before, $between between the moves"

echo "== a second copy while one runs"
fresh
mkfifo "$work/held"
LANG=zh_CN.GBK "$wine" "$exe" <"$work/held" >/dev/null 2>&1 &
first=$!
exec 7>"$work/held"  # the first copy waits at the title for as long as this is open
for _ in $(seq 50); do [ -f "$appdata/duqitan/vey.lock" ] && break; sleep 0.1; done
sleep 0.5
run_windows zh_CN.GBK /dev/null "$work/second"
printf '游戏已在另一个窗口中运行，请先退出该游戏\n' | iconv -f UTF-8 -t GBK >"$work/second-expected"
same "the second copy's message" "$work/second-expected" "$work/second"
[ "$(cat "$work/second.status")" = 1 ] || fail "the second copy's status $(cat "$work/second.status")"
printf '3' >&7
exec 7>&-
wait "$first" || fail "the first copy's status $?"

echo "== the real console, over a pseudo-terminal"
fresh
python3 tests/windows/console_session.py "$wine" "$exe" "$winsave" || fail "the console session"

if ((failures)); then
  echo "$failures Windows check(s) failed"
  exit 1
fi
echo "all Windows checks passed"
