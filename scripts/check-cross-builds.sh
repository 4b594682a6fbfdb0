#!/bin/bash
# The digits must not depend on the processor, nor on the number of threads.
# Requires the native `vexo-cli --bits --hexfloat --exact` to print byte for
# byte the same on a corpus of a million lines with -j 1 and -j 3 as with its
# default of one thread per processor, and `vexo-cli --binary le10 --bits
# --hexfloat` on a million records of every encoding to print what
# `--input bits` prints on the same values as hex digits, and the same with
# -j 1 and -j 3; then builds numtext, vexo-cli and their tests for aarch64
# and s390x (big-endian), runs the tests under qemu, and requires vexo-cli
# there to print what the native one prints on the corpus and on the
# records. Each comparison on the corpus runs once with each separator. The
# whole million goes through --exact under qemu too: about 20 s a run on
# aarch64 with 2 cores.
# The native vexo-cli, the corpus and the records come from the release
# preset's build/; the cross builds are the presets aarch64 and s390x.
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
source scripts/lib/corpus-compare.sh

make_native_outputs

step "native vexo-cli: records against their bits"
# The same values as 20 hex digits a line give the same lines as the records.
if ! checked_run "$outputs/record-bits.out" "$record_count" "$native_cli" --input bits --bits --hexfloat \
  < "$record_bits"; then
  failures+=("--input bits: vexo-cli did not run through the records' bits")
elif ! cmp "$outputs/native-records.out" "$outputs/record-bits.out"; then
  first_differences "$record_bits" "$outputs/native-records.out" "$outputs/record-bits.out" "--input bits"
  failures+=("--binary le10 and --input bits differ on the same $record_count values")
else
  echo "--binary le10 and --input bits: $record_count values, the same lines"
  rm -f "$outputs/record-bits.out"
fi

step "native vexo-cli on other numbers of threads"
for threads in 1 3; do
  for separator in '.' ','; do
    matches_native "-j $threads" "$outputs/threads.out" "$separator" "$native_cli" -j "$threads"
  done
  matches_native "-j $threads" "$outputs/threads.out" records "$native_cli" -j "$threads"
done

for arch in "${targets[@]}"; do
  run=(qemu-"$arch" -L /usr/"$arch"-linux-gnu)
  step "$arch: build"
  cmake --preset "$arch"
  # vexo-cli first, so that the corpus is compared even when a test fails to build.
  cmake --build --preset "$arch" -j "$jobs" --target vexo-cli

  step "$arch: corpus and records"
  for separator in '.' ','; do
    matches_native "$arch" "$outputs/$arch$separator.out" "$separator" "${run[@]}" "build-$arch/cli/vexo-cli"
  done
  matches_native "$arch" "$outputs/$arch-records.out" records "${run[@]}" "build-$arch/cli/vexo-cli"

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
echo "check-cross-builds passed: ${targets[*]} tests pass under qemu; vexo-cli --bits --hexfloat --exact output identical to native, and natively with -j 1 and -j 3 to the default's, on $lines lines with separators '.' and ','; --binary le10 --bits --hexfloat likewise on $record_count records, natively the same as --input bits on their hex digits"
