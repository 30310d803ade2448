#!/bin/sh
# The README's one install line names exactly the packages CI installs:
#   packages_test.sh SOURCE_DIR
set -eu
source=$1
ci=$(sed -n '/^packages=(/,/)/p' "$source/.ci/run" | sed 's/^packages=(//; s/)//' | tr -s ' \n' '\n' |
  grep . | sort)
readme=$(grep -m1 '^apt-get install ' "$source/README.md" | sed 's/^apt-get install //' |
  tr -s ' ' '\n' | grep . | sort)
[ -n "$ci" ] || { echo "no packages=( ... ) list in .ci/run" >&2; exit 1; }
if [ "$ci" != "$readme" ]; then
  echo "the README's install line and .ci/run's packages differ (< README, > CI):" >&2
  listed=$(mktemp)
  printf '%s\n' "$readme" > "$listed"
  printf '%s\n' "$ci" | diff "$listed" - >&2 || true
  rm -f "$listed"
  exit 1
fi
echo "$(echo "$ci" | wc -l) packages, the same in the README and in CI"
