#!/bin/sh
# Every make command builds and runs its tests with the jobs it is given
# (JOBS=N), the Windows tests under wine too, which run.sh builds itself:
#   jobs_test.sh SOURCE_DIR
set -eu
source=$1
commands=$(make -n -C "$source" play test bench install deb web test-web windows windows-test \
  JOBS=3 BUILD=/nonexistent/build 2>/dev/null)
status=0
lines=$(printf '%s\n' "$commands" | grep -E 'cmake --build|ctest ' || true)
[ -n "$lines" ] || { echo "make -n shows no build at all" >&2; exit 1; }
printf '%s\n' "$lines" | grep -v -e '-j 3' >&2 && { echo "^ builds without JOBS=3" >&2; status=1; }
printf '%s\n' "$commands" | grep 'tests/windows/run.sh' | grep -q 'JOBS=3' ||
  { echo "make windows-test does not give run.sh its JOBS" >&2; status=1; }
# run.sh builds and runs ctest with "$jobs", which is JOBS when given.
run=$source/tests/windows/run.sh
grep -q '^jobs=${JOBS:-' "$run" || { echo "run.sh does not take JOBS" >&2; status=1; }
grep -E -e '-j ' "$run" | grep -v -e '-j "$jobs"' >&2 && { echo "^ run.sh builds without \$jobs" >&2; status=1; }
[ "$status" = 0 ] && echo "every make command builds with JOBS"
exit "$status"
