#!/bin/bash
# Lines per second of vexo-cli on a generated file of mixed number texts
# (one million lines by default): the median of several timed runs, output
# thrown away. Usage: bench/cli_throughput.sh [BUILD_DIR]   (default: build-bench)
# VEXO_CLI_LINES and VEXO_CLI_RUNS change the line count (1000000) and runs (5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
cli=$build/cli/vexo-cli
generator=$build/bench/make-cli-lines
lines=${VEXO_CLI_LINES:-1000000}
runs=${VEXO_CLI_RUNS:-5}
for program in "$cli" "$generator"; do
  [[ -x $program ]] || { echo "cli_throughput: $program is missing; build with -DVEXO_BUILD_BENCH=ON" >&2; exit 2; }
done

input=$build/bench/cli-lines-$lines.txt
[[ -s $input ]] || "$generator" "$lines" >"$input"
cat "$input" >/dev/null  # into the page cache before the first timed run

run_once() {
  local status=0
  "$cli" <"$input" >/dev/null || status=$?
  # 1 only says that some lines were rejected, as some are on purpose.
  ((status <= 1)) || { echo "cli_throughput: vexo-cli failed with status $status" >&2; exit 1; }
}

times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s.%N)
  run_once
  end=$(date +%s.%N)
  times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
output_bytes=$("$cli" <"$input" | wc -c || true)
printf 'vexo-cli: %d lines (%d bytes in, %d bytes out), %d runs:' "$lines" "$(stat -c %s "$input")" "$output_bytes" "$runs"
printf ' %.3f' "${times[@]}"
printf ' s\n'
awk -v n="$lines" -v t="$median" 'BEGIN { printf "vexo-cli throughput, median of the runs: %.3f s, %.0f lines/s (%.0f ns per line)\n", t, n / t, t * 1e9 / n }'
