#!/usr/bin/env bash
# Benchmarks: the core (Google Benchmark, Release build), the whole program
# under Xvfb side by side with oneko, and on Wayland compositors. Prints
# figures; asserts nothing.
# Usage: scripts/bench.sh [seconds per whole-program run, default 60] [git revision]
# With a revision, the program as it was there is built too (build-bench-before/)
# and measured in the same run, for figures before and after a change.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build-bench"
seconds=${1:-60}
revision=${2:-}

bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSANPO_BUILD_BENCH=ON \
  -DSANPO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target sanpo sanpo_wayland sanpo_wayland_test_client $(cd "$build" && ninja -t targets all | grep -o '^[a-z_]*_bench:' | tr -d ':' | sort -u)

echo "== core benchmarks"
for b in "$build"/bench/*_bench; do
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2
done

before=""
if [ -n "$revision" ]; then
  rm -rf "$here/build-bench-before"
  mkdir -p "$here/build-bench-before/src"
  git -C "$here" archive "$revision" | tar -x -C "$here/build-bench-before/src"
  cmake -S "$here/build-bench-before/src" -B "$here/build-bench-before/out" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DSANPO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$here/build-bench-before/out" --target sanpo
  before="$here/build-bench-before/out/ui/sanpo"
fi

echo "== whole program, ${seconds} s each, side by side with oneko"
python3 "$here/bench/process_bench.py" "$build/ui/sanpo" "$seconds" $before

echo "== on Wayland compositors, ${seconds} s each"
python3 "$here/bench/wayland_bench.py" "$build/ui/sanpo" \
  "$build/tests/wayland/sanpo_wayland_test_client" "$seconds" $before

echo "== whole program against feeds that never end: memory and tick lateness"
python3 "$here/bench/hostile_feed_bench.py" "$build/ui/sanpo"
