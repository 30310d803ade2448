#!/usr/bin/env bash
# The Debian package on a machine that does not have the game yet: lintian
# finds no error in it, apt installs it, the installed game answers --version
# and plays a piped game, and once the package is purged nothing of it is left.
# Run as root (CI):
#   packaging/check_deb.sh build-deb/duqitan_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
fail() {
  echo "deb check: $*" >&2
  exit 1
}

lintian --fail-on error "$deb" ||
  fail "lintian found errors in $deb"

dpkg -s duqitan > /dev/null 2>&1 && fail "duqitan is installed already; this check wants a machine without it"
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./|/|; /[^/]$/p')
for file in "${files[@]}"; do
  [ ! -e "$file" ] || fail "$file is there before the package is installed"
done

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" > /dev/null
version=$(dpkg-deb -f "$deb" Version)
PATH=$PATH:/usr/games
[ "$(command -v duqitan)" = /usr/games/duqitan ] || fail "duqitan is not on the path in /usr/games"
[ "$(duqitan --version)" = "duqitan $version" ] || fail "--version says '$(duqitan --version)', not $version"
[ -f /usr/share/man/man6/duqitan.6.gz ] || fail "the manual page is not installed"

# A new game, the intro, the first hero, then '0' saves it.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
printf '1k 0' | HOME=$home XDG_DATA_HOME=$home LC_ALL=C.UTF-8 duqitan > "$home/out" 2>&1 ||
  fail "the piped game ended with status $?"
grep -q '花果山' "$home/out" || fail "the piped game did not reach the first place"
head -n 1 "$home/duqitan/vey.dat" | iconv -f GBK -t UTF-8 | grep -qx '孙悟空' ||
  fail "the piped game saved no hero"

apt-get purge -y -qq duqitan > /dev/null
dpkg -s duqitan > /dev/null 2>&1 && fail "dpkg still knows duqitan after the purge"
for file in "${files[@]}" /usr/share/doc/duqitan; do
  [ ! -e "$file" ] || fail "$file is left after the purge"
done
echo "installed, played and purged: duqitan $version (${#files[@]} files)"
