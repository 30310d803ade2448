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

DESTDIR=$root/dest cmake --install "$build" --prefix /usr/local > "$root/install.log" ||
  fail "cmake --install failed: $(cat "$root/install.log")"

# Exactly the game, its manual page and the README, nothing else.
(cd "$root/dest" && find . -type f | sort) > "$root/files"
printf '%s\n' ./usr/local/bin/duqitan ./usr/local/share/doc/duqitan/README.md \
  ./usr/local/share/man/man6/duqitan.6 > "$root/expected"
diff "$root/expected" "$root/files" > /dev/null ||
  fail "installed files differ from the expected ones: $(diff "$root/expected" "$root/files")"

game=$root/dest/usr/local/bin/duqitan
[ -x "$game" ] || fail "the installed game is not executable"
version=$("$game" --version) || fail "--version failed"
echo "$version" | grep -Eqx 'duqitan [0-9]+(\.[0-9]+)+' || fail "--version printed '$version'"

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
