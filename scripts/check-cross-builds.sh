#!/bin/bash
# The digits must not depend on the processor, nor on the number of threads.
# Requires the native `vexo-cli --bits --exact` to print byte for byte the
# same on a corpus of a million lines with -j 1 and -j 3 as with its default
# of one thread per processor; then builds numtext, vexo-cli and their tests
# for aarch64 and s390x (big-endian), runs the tests under qemu, and requires
# `vexo-cli --bits --exact` there to print what the native one prints. Each
# comparison runs once with each separator. The whole million goes through
# --exact under qemu too: about 20 s a run on aarch64 with 2 cores.
# The native vexo-cli and the corpus come from the release preset's build/;
# the cross builds are the presets aarch64 and s390x.
#   scripts/check-cross-builds.sh [aarch64|s390x ...]     (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
targets=("$@")
((${#targets[@]})) || targets=(aarch64 s390x)
start=$SECONDS
failures=()

step() { echo "== check-cross-builds: $* ($((SECONDS - start)) s)"; }

step "corpus and native vexo-cli"
source scripts/lib/native-corpus.sh
source scripts/lib/test-locales.sh
lines=$(wc -l < "$corpus")
outputs=$(dirname "$corpus")

# vexo-cli exits 1 when a line was rejected, as some are; anything else (a
# crash, an emulator failure) or a missing line is a failure.
convert() {  # output-file separator command...
  local out=$1 separator=$2 status=0
  shift 2
  "$@" --bits --exact --separator "$separator" < "$corpus" > "$out" || status=$?
  if ((status > 1)); then
    echo "exit status $status from: $*" >&2
    return 1
  fi
  if [[ $(wc -l < "$out") != "$lines" ]]; then
    echo "$(wc -l < "$out") output lines for $lines input lines from: $*" >&2
    return 1
  fi
}

# The first lines that differ: line number, input, native output, other
# output, and around the first differing byte, since plain forms run long.
first_differences() {  # native-file other-file label
  awk 'BEGIN {
    while ((getline input < ARGV[1]) > 0) {
      getline native < ARGV[2]; getline other < ARGV[3]; ++n
      if (native != other) {
        for (at = 1; substr(native, at, 1) == substr(other, at, 1); ++at) {}
        printf "line %d\n  input:  %s\n  native: %s\n  %s: %s\n", n, input, native, ARGV[4], other
        printf "  from byte %d: native %s, %s %s\n", at, substr(native, at, 40), ARGV[4], substr(other, at, 40)
        if (++shown == 5) exit
      }
    }
  }' "$corpus" "$1" "$2" "$3" | cut -c1-300
}

for separator in '.' ','; do
  convert "$outputs/native$separator.out" "$separator" "$native_cli"
done

# Runs a vexo-cli over the corpus and requires the native default's bytes.
matches_native() {  # label output-file separator command...
  local label=$1 out=$2 separator=$3
  shift 3
  if ! convert "$out" "$separator" "$@"; then
    failures+=("$label: vexo-cli did not run through the corpus (separator $separator)")
  elif ! cmp "$outputs/native$separator.out" "$out"; then
    first_differences "$outputs/native$separator.out" "$out" "$label"
    failures+=("$label: vexo-cli output differs from the native default's (separator $separator)")
  else
    echo "$label, separator '$separator': $lines lines, output identical to the native default's"
    rm -f "$out"  # half a gigabyte with the exact values; kept only when it differs
  fi
}

step "native vexo-cli on other numbers of threads"
for separator in '.' ','; do
  for threads in 1 3; do
    matches_native "-j $threads" "$outputs/threads.out" "$separator" "$native_cli" -j "$threads"
  done
done

for arch in "${targets[@]}"; do
  run=(qemu-"$arch" -L /usr/"$arch"-linux-gnu)
  step "$arch: build"
  cmake --preset "$arch"
  # vexo-cli first, so that the corpus is compared even when a test fails to build.
  cmake --build --preset "$arch" -j "$jobs" --target vexo-cli

  step "$arch: corpus"
  for separator in '.' ','; do
    matches_native "$arch" "$outputs/$arch$separator.out" "$separator" "${run[@]}" "build-$arch/cli/vexo-cli"
  done

  step "$arch: tests"
  # glibc's compiled locales are in the processor's byte order: a big-endian
  # build cannot read the host's, so it gets its own copies of the locales
  # the tests switch to.
  test_env=()
  if [[ $arch == s390x ]]; then
    locales=$PWD/build-$arch/locales
    mkdir -p "$locales"
    for locale in "${test_locales[@]}"; do
      localedef -c --big-endian -i "$locale" -f UTF-8 "$locales/$locale.UTF-8"
    done
    test_env=(LOCPATH="$locales")
  fi
  if ! cmake --build --preset "$arch" -j "$jobs"; then
    failures+=("$arch: the tests do not build")
  elif ! env "${test_env[@]}" ctest --preset "$arch" -j "$jobs"; then
    failures+=("$arch: tests failed under qemu")
  fi
done

step "done"
if ((${#failures[@]})); then
  printf 'check-cross-builds FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "check-cross-builds passed: ${targets[*]} tests pass under qemu; vexo-cli --bits --exact output identical to native, and natively with -j 1 and -j 3 to the default's, on $lines lines with separators '.' and ','"
