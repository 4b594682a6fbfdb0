#!/bin/bash
# Builds the benchmarks in Release (build-bench/) and prints the table and the
# ratio lines of one run, then vexo-cli's throughput and, once the window is
# built, its start time. Arguments go to vexo-bench (e.g. --benchmark_filter=parse).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
app=OFF
[[ -f app/CMakeLists.txt ]] && app=ON
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVEXO_BUILD_BENCH=ON -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_APP=$app >/dev/null
# Two jobs at most: the machine is shared, and nothing is timed while it builds.
cmake --build build-bench -j 2 >/dev/null

build-bench/bench/vexo-bench "$@"
echo
bash bench/cli_throughput.sh build-bench
echo
if [[ -x build-bench/app/vexo ]]; then
  bash bench/window_start.sh --build build-bench
else
  echo "window start: not measured, build-bench/app/vexo is not built"
fi
