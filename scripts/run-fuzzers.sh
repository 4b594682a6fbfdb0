#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for the given number of
# seconds, one after another, then prints one summary line per target.
#   scripts/run-fuzzers.sh [seconds-per-target [target...]]
# Targets: parse general round_trip hex_float (all by default). The working corpus grows
# in build-fuzz/corpus-work/<target>, seeded from fuzz/corpus/<target>; inputs
# that break something land in build-fuzz/artifacts/<target>/, and each run's
# output in build-fuzz/logs/<target>.log. Exits 1 when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh fuzz
seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(parse general round_trip hex_float)
build="build-fuzz"
jobs=${VEXO_FUZZ_JOBS:-2}

max_len() {
  case "$1" in
    parse) echo 6000 ;;  # beyond the 4058-byte message limit and 4933-digit texts
    hex_float) echo 200 ;;  # a choice byte, then a text or ten bytes of bits
    *) echo 11 ;;        # ten bytes of an extended value and a separator byte
  esac
}

if [[ ! -f $build/build.ninja ]]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

summaries=()
failed=0
for target in "${targets[@]}"; do
  work=$build/corpus-work/$target
  artifacts=$build/artifacts/$target
  log=$build/logs/$target.log
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  cp -n fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
  dict=()
  [[ -f fuzz/$target.dict ]] && dict=(-dict="fuzz/$target.dict")
  before=$(find "$artifacts" -type f | wc -l)
  echo "== $target: ${seconds}s"
  start=$SECONDS
  status=0
  "$build/fuzz/fuzz_$target" "$work" "${dict[@]}" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  elapsed=$((SECONDS - start))
  findings=$(($(find "$artifacts" -type f | wc -l) - before))
  ((status == 0)) || ((findings > 0)) || findings=1
  ((findings == 0)) || failed=1
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' | tail -1)
  line=$(printf '%-10s execs %s  %s  time %ss  findings %s' "$target" "${execs:-?}" "${last:-no status}" \
    "$elapsed" "$findings")
  ((findings == 0)) || line+="  (see $log, $artifacts/)"
  summaries+=("$line")
done

echo
printf '%s\n' "${summaries[@]}"
exit "$failed"
