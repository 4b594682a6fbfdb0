#!/bin/bash
# vexo-cli's speed, whole process, on a generated file of mixed number texts
# (one million lines by default), output thrown away: on one thread (-j 1),
# on two (-j 2), and beside it the peer a script writer would otherwise use,
# strtold and printf("%.15Lg") (bench/strtold_peer.cpp), on the same lines.
# Then, on one thread, the same mix's numbers alone (a million values) as
# decimal lines against their le10 records through --binary le10: the same
# values and the same output, so the time per value tells what reading the
# bits saves over the parse.
# The five run in turn, round after round, so that a machine whose speed
# drifts slows all of them alike; each prints the median of its runs, and each
# ratio (peer time / vexo-cli time, decimal time / --binary time) is the
# median of the rounds' ratios.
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
values=$build/bench/cli-values-$lines.txt
records=$build/bench/cli-values-$lines.le10
[[ -s $values && -s $records ]] || "$generator" "$lines" "$records" >"$values"
cat "$input" "$values" "$records" >/dev/null  # into the page cache before the first timed run

names=("vexo-cli -j 1" "vexo-cli -j 2" "strtold + %.15Lg" "decimal values -j 1" "--binary le10 -j 1")

# Seconds for one run of command on a file; vexo-cli's status 1 only says
# that some lines were rejected, as some are on purpose.
time_run() {  # input-file command...
  local input=$1 start end status=0
  shift
  # Bash's own clock: a date command would add its start-up to the time.
  start=$EPOCHREALTIME
  "$@" <"$input" >/dev/null || status=$?
  end=$EPOCHREALTIME
  ((status <= 1)) || { echo "cli_throughput: $* failed with status $status" >&2; exit 1; }
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}

median() { sort -g | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }

times0=() times1=() times2=() times3=() times4=() ratios1=() ratios2=() ratios3=()
# Warm-up runs, not counted.
time_run "$input" "$cli" -j 1 >/dev/null
time_run "$records" "$cli" --binary le10 -j 1 >/dev/null
for ((i = 0; i < runs; i++)); do
  times0+=("$(time_run "$input" "$cli" -j 1)")
  times1+=("$(time_run "$input" "$cli" -j 2)")
  times2+=("$(time_run "$input" "$peer")")
  times3+=("$(time_run "$values" "$cli" -j 1)")
  times4+=("$(time_run "$records" "$cli" --binary le10 -j 1)")
  ratios1+=("$(awk -v a="${times2[i]}" -v b="${times0[i]}" 'BEGIN { print a / b }')")
  ratios2+=("$(awk -v a="${times2[i]}" -v b="${times1[i]}" 'BEGIN { print a / b }')")
  ratios3+=("$(awk -v a="${times3[i]}" -v b="${times4[i]}" 'BEGIN { print a / b }')")
done

output_bytes=$("$cli" -j 1 <"$input" | wc -c || true)
list=$(printf '%s, ' "${names[@]}")
printf 'vexo-cli: %d lines (%d bytes in, %d bytes out), %d rounds of: %s\n' "$lines" "$(stat -c %s "$input")" \
  "$output_bytes" "$runs" "${list%, }"
report() {  # name unit times...
  local name=$1 unit=$2 median_time
  shift 2
  median_time=$(printf '%s\n' "$@" | median)
  printf '%-20s runs:' "$name"
  printf ' %.3f' "$@"
  awk -v n="$lines" -v t="$median_time" -v u="$unit" \
    'BEGIN { printf " s; median %.3f s, %.0f %ss/s (%.0f ns per %s)\n", t, n / t, u, t * 1e9 / n, u }'
}
report "${names[0]}" line "${times0[@]}"
report "${names[1]}" line "${times1[@]}"
report "${names[2]}" line "${times2[@]}"
printf 'ratio, strtold + %%.15Lg time / vexo-cli -j 1 time: %.2f\n' "$(printf '%s\n' "${ratios1[@]}" | median)"
printf 'ratio, strtold + %%.15Lg time / vexo-cli -j 2 time: %.2f\n' "$(printf '%s\n' "${ratios2[@]}" | median)"
# The same values both ways must give the same lines, or the times compare
# different work.
cmp -s <("$cli" -j 1 <"$values") <("$cli" --binary le10 -j 1 <"$records") ||
  { echo "cli_throughput: --binary le10 and the decimal lines of the same values print different lines" >&2; exit 1; }
printf 'vexo-cli: %d values as decimal lines (%d bytes) and as le10 records (%d bytes), the same output\n' "$lines" \
  "$(stat -c %s "$values")" "$(stat -c %s "$records")"
report "${names[3]}" value "${times3[@]}"
report "${names[4]}" value "${times4[@]}"
printf 'ratio, decimal values time / --binary le10 time: %.2f\n' "$(printf '%s\n' "${ratios3[@]}" | median)"
