#!/bin/bash
# vexo-cli's speed, whole process, on a generated file of mixed number texts
# (one million lines by default), output thrown away: on one thread (-j 1),
# on two (-j 2), and beside it the peer a script writer would otherwise use,
# strtold and printf("%.15Lg") (bench/strtold_peer.cpp), on the same lines.
# The three run in turn, round after round, so that a machine whose speed
# drifts slows all three alike; each prints the median of its runs, and each
# ratio (peer time / vexo-cli time) is the median of the rounds' ratios.
# Usage: bench/cli_throughput.sh [BUILD_DIR]   (default: build-bench)
# VEXO_CLI_LINES and VEXO_CLI_RUNS change the line count (1000000) and the
# rounds (7).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
cli=$build/cli/vexo-cli
peer=$build/bench/strtold-peer
generator=$build/bench/make-cli-lines
lines=${VEXO_CLI_LINES:-1000000}
runs=${VEXO_CLI_RUNS:-7}
for program in "$cli" "$peer" "$generator"; do
  [[ -x $program ]] || { echo "cli_throughput: $program is missing; build with -DVEXO_BUILD_BENCH=ON" >&2; exit 2; }
done

input=$build/bench/cli-lines-$lines.txt
[[ -s $input ]] || "$generator" "$lines" >"$input"
cat "$input" >/dev/null  # into the page cache before the first timed run

names=("vexo-cli -j 1" "vexo-cli -j 2" "strtold + %.15Lg")

# Seconds for one run of command; vexo-cli's status 1 only says that some
# lines were rejected, as some are on purpose.
time_run() {  # command...
  local start end status=0
  # Bash's own clock: a date command would add its start-up to the time.
  start=$EPOCHREALTIME
  "$@" <"$input" >/dev/null || status=$?
  end=$EPOCHREALTIME
  ((status <= 1)) || { echo "cli_throughput: $* failed with status $status" >&2; exit 1; }
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}

median() { sort -g | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }

times0=() times1=() times2=() ratios1=() ratios2=()
time_run "$cli" -j 1 >/dev/null  # a warm-up run, not counted
for ((i = 0; i < runs; i++)); do
  times0+=("$(time_run "$cli" -j 1)")
  times1+=("$(time_run "$cli" -j 2)")
  times2+=("$(time_run "$peer")")
  ratios1+=("$(awk -v a="${times2[i]}" -v b="${times0[i]}" 'BEGIN { print a / b }')")
  ratios2+=("$(awk -v a="${times2[i]}" -v b="${times1[i]}" 'BEGIN { print a / b }')")
done

output_bytes=$("$cli" -j 1 <"$input" | wc -c || true)
list=$(printf '%s, ' "${names[@]}")
printf 'vexo-cli: %d lines (%d bytes in, %d bytes out), %d rounds of: %s\n' "$lines" "$(stat -c %s "$input")" \
  "$output_bytes" "$runs" "${list%, }"
report() {  # name times...
  local name=$1 median_time
  shift
  median_time=$(printf '%s\n' "$@" | median)
  printf '%-18s runs:' "$name"
  printf ' %.3f' "$@"
  awk -v n="$lines" -v t="$median_time" \
    'BEGIN { printf " s; median %.3f s, %.0f lines/s (%.0f ns per line)\n", t, n / t, t * 1e9 / n }'
}
report "${names[0]}" "${times0[@]}"
report "${names[1]}" "${times1[@]}"
report "${names[2]}" "${times2[@]}"
printf 'ratio, strtold + %%.15Lg time / vexo-cli -j 1 time: %.2f\n' "$(printf '%s\n' "${ratios1[@]}" | median)"
printf 'ratio, strtold + %%.15Lg time / vexo-cli -j 2 time: %.2f\n' "$(printf '%s\n' "${ratios2[@]}" | median)"
