#!/usr/bin/env bash
# Builds every fuzz target with clang and runs each for a bounded time from a
# copy of its seed corpus, so the seeds in the tree stay as they are.
# FUZZ_SECONDS sets the time per target (default 30); BUILD_FUZZ the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-30}"
build="${BUILD_FUZZ:-build-fuzz}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, no fuzzing" >&2
  exit 1
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDUQITAN_TESTS=OFF >/dev/null

targets=()
for source in fuzz/*_fuzz.cpp; do
  [ -e "$source" ] || continue
  targets+=("$(basename "$source" .cpp)")
done
if ((${#targets[@]} == 0)); then
  echo "fuzz: no targets"
  exit 0
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"
for target in "${targets[@]}"; do
  corpus="$work/${target%_fuzz}"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/${target%_fuzz}" ]; then
    cp -R "fuzz/corpus/${target%_fuzz}/." "$corpus/"
  fi
  echo "fuzz: $target for ${seconds}s"
  # A crashing input is kept in $artifacts for replaying: ./$build/fuzz/$target FILE
  log="$build/fuzz/$target.log"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed; the input is in $artifacts" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
