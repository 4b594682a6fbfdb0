#!/bin/bash
# Builds the benchmarks in Release (build-bench/) and prints the table and the
# ratio lines of one run, then vexo-cli's throughput and, when the window
# builds, its start time. Arguments go to vexo-bench (e.g. --benchmark_filter=parse).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh bench
mkdir -p build-bench
configure() {
  cmake --preset bench -DVEXO_BUILD_APP="$1" >build-bench/build.log 2>&1
}
window=ON
[[ -f app/CMakeLists.txt ]] || window=OFF
if ! configure $window; then
  window=OFF
  configure OFF || { cat build-bench/build.log >&2; exit 1; }
fi
# Two jobs at most: the machine is shared, and nothing is timed while it builds.
cmake --build --preset bench -j 2 --target vexo-bench vexo-cli make-cli-lines strtold-peer window-map-timer >>build-bench/build.log 2>&1 ||
  { tail -n 40 build-bench/build.log >&2; exit 1; }
if [[ $window == ON ]] && ! cmake --build --preset bench -j 2 --target vexo >>build-bench/build.log 2>&1; then
  window=OFF
fi

build-bench/bench/vexo-bench "$@"
echo
bash bench/cli_throughput.sh build-bench
echo
if [[ $window == ON ]]; then
  bash bench/window_start.sh --build build-bench
else
  echo "window start: not measured, the window (build-bench/app/vexo) did not build; see build-bench/build.log"
fi
echo
# The Python module, where it builds: vexo.convert against NumPy on texts and
# on longdouble values, Dask's two worker processes against one.
if cmake --build build-bench -j 2 --target vexo_python >>build-bench/build.log 2>&1; then
  /usr/bin/python3 bench/python_convert.py build-bench
  echo
  /usr/bin/python3 bench/python_longdouble.py build-bench
  echo
  /usr/bin/python3 bench/python_dask.py build-bench
else
  echo "Python module: not measured, it did not build (build-bench/build.log)"
fi
