#!/bin/sh
# Installs the built game into a temporary DESTDIR, as `make install` does, and
# runs what was installed, then removes it with `make uninstall`:
#   install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

# Through the Makefile where there is make, as a player installs it.
if command -v make > /dev/null; then
  make -s -C "$source" install BUILD="$build" DESTDIR="$root/dest" PREFIX=/usr/local \
    > "$root/install.log" 2>&1 || fail "make install failed: $(cat "$root/install.log")"
else
  DESTDIR=$root/dest cmake --install "$build" --prefix /usr/local --strip > "$root/install.log" ||
    fail "cmake --install failed: $(cat "$root/install.log")"
fi

# Exactly the game, its manual page, the README with its picture, the menu
# entry and its icon, nothing else.
(cd "$root/dest" && find . -type f | sort) > "$root/files"
printf '%s\n' ./usr/local/bin/duqitan ./usr/local/share/applications/duqitan.desktop \
  ./usr/local/share/doc/duqitan/README.md ./usr/local/share/doc/duqitan/docs/web.png \
  ./usr/local/share/icons/hicolor/scalable/apps/duqitan.svg ./usr/local/share/man/man6/duqitan.6 \
  > "$root/expected"
diff "$root/expected" "$root/files" > /dev/null ||
  fail "installed files differ from the expected ones: $(diff "$root/expected" "$root/files")"

game=$root/dest/usr/local/bin/duqitan
[ -x "$game" ] || fail "the installed game is not executable"
# Stripped: no symbol table, no debugging sections.
if command -v readelf > /dev/null; then
  sections=$(readelf -S --wide "$game" | grep -Eo '\.(symtab|debug_[a-z]+)' | sort -u | tr '\n' ' ')
  [ -z "$sections" ] || fail "the installed game is not stripped: it holds $sections"
fi
# The README's picture is where its link points, beside it.
link=$(grep -Eo '\]\([^)]*\.png\)' "$root/dest/usr/local/share/doc/duqitan/README.md" | tr -d '])(')
[ -n "$link" ] || fail "the installed README shows no picture"
[ -f "$root/dest/usr/local/share/doc/duqitan/$link" ] || fail "the README's picture $link is not installed"
version=$("$game" --version) || fail "--version failed"
echo "$version" | grep -Eqx 'duqitan [0-9]+(\.[0-9]+)+' || fail "--version printed '$version'"
page=$root/dest/usr/local/share/man/man6/duqitan.6
grep -q "^\.TH DUQITAN 6 [0-9-]* \"$version\"" "$page" ||
  fail "the manual page is not of $version: $(grep '^\.TH' "$page")"

# The installed game plays: the title, then '3' quits it.
mkdir -p "$root/home" "$root/data"
status=0
printf 3 | HOME=$root/home XDG_DATA_HOME=$root/data LC_ALL=C.UTF-8 "$game" > "$root/out" 2>&1 ||
  status=$?
[ "$status" = 0 ] || fail "the installed game quit from the title with status $status"
grep -q '再续前缘' "$root/out" || fail "the installed game did not show the title"

if command -v groff > /dev/null; then
  warnings=$(groff -k -Tutf8 -man -ww -z "$root/dest/usr/local/share/man/man6/duqitan.6" 2>&1)
  [ -z "$warnings" ] || fail "the manual page has faults: $warnings"
fi

# make uninstall takes away everything make install put there.
if command -v make > /dev/null; then
  make -s -C "$source" uninstall DESTDIR="$root/dest" PREFIX=/usr/local > /dev/null ||
    fail "make uninstall failed"
  left=$(cd "$root/dest" && find . -type f)
  [ -z "$left" ] || fail "make uninstall left: $left"
fi
echo "installed, ran and removed: $version"
