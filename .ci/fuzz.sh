#!/usr/bin/env bash
# Fuzz smoke: builds the libFuzzer targets with clang and runs each for a short while on
# its seed corpus. Usage: .ci/fuzz.sh [build dir]: a tree already configured with
# BRENVIK_FUZZ (the sanitizer build of CI) is used as it is; otherwise the directory
# (./build-fuzz by default) is configured for clang with the fuzz targets.
# A target is listed as <module>:<name>; its source is <module>/fuzz/<name>.cpp
# and its seeds lie in <module>/fuzz/corpus/<name>/. Add new targets to the list.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(
  print:fuzz_attributelist
  zedivu:fuzz_registrodocumento
  zedivu:fuzz_baserecibida
)
# The time is shared among the targets, so that a new one does not lengthen CI; the
# memory check below takes its few seconds out of the same time.
total="${FUZZ_SECONDS:-60}"
check_seconds=6
seconds=$(( (total - check_seconds) / ${#targets[@]} ))
(( seconds >= 1 )) || seconds=1
jobs=$(nproc)

build="${1:-build-fuzz}"
if ! grep -qs '^BRENVIK_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENVIK_FUZZ=ON -DBRENVIK_BENCH=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
fi
names=()
for target in "${targets[@]}"; do
  names+=("${target#*:}")
done
cmake --build "$build" -j "$jobs" --target "${names[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# A fuzz target's memory must not grow over a fixed replay of its seeds: the same inputs
# again and again hold nothing more (ASan's quarantine off, so that only what is kept counts).
# The attribute-list target, whose every run goes through Qt, is the one where growth shows.
peak_rss_mb() {
  local name=$1 passes=$2 module=$3 log
  log=$(mktemp)
  if ! ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=0" "$build"/fuzz/"$name" -runs="$passes" \
      -print_final_stats=1 "$module/fuzz/corpus/$name"/* >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    rm -f "$log"
    return 1
  fi
  sed -n 's/^stat::peak_rss_mb: *//p' "$log"
  rm -f "$log"
}
echo "== memory over a fixed replay: fuzz_attributelist"
short=$(peak_rss_mb fuzz_attributelist 100 print)
long=$(peak_rss_mb fuzz_attributelist 2000 print)
echo "peak RSS: ${short} MB after 100 passes, ${long} MB after 2000"
if [ -z "$short" ] || [ -z "$long" ] || (( long - short > 3 )); then
  echo "fuzz_attributelist grows over a fixed replay of its seeds" >&2
  exit 1
fi
for target in "${targets[@]}"; do
  module="${target%%:*}"
  name="${target#*:}"
  work=$(mktemp -d)
  # The fuzzer adds what it finds to the first corpus directory: keep the repo's
  # seeds read-only by giving it a scratch copy.
  cp -r "$module/fuzz/corpus/$name/." "$work/"
  echo "== fuzz $name (${seconds}s)"
  "$build"/fuzz/"$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$work"
  rm -rf "$work"
done
