#!/bin/bash
# The digits must not depend on the processor. Builds numtext, vexo-cli and
# their tests for aarch64 and s390x (big-endian), runs the tests under qemu,
# then requires `vexo-cli --bits` there to print byte for byte what the native
# one prints on a corpus of a million lines, once with each separator.
# The native vexo-cli comes from build/ (made first if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
targets=(aarch64 s390x)
start=$SECONDS
failures=()

step() { echo "== cross-check: $* ($((SECONDS - start)) s)"; }

step "corpus and native vexo-cli"
source scripts/corpus-and-native-cli.sh
lines=$(wc -l < build-corpus/corpus.txt)

# vexo-cli exits 1 when a line was rejected, as some are; anything else (a
# crash, an emulator failure) or a missing line is a failure.
convert() {  # output-file separator command...
  local out=$1 separator=$2 status=0
  shift 2
  "$@" --bits --separator "$separator" < build-corpus/corpus.txt > "$out" || status=$?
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
  }' build-corpus/corpus.txt "$1" "$2" "$3" | cut -c1-300
}

for separator in . ,; do
  convert "build-corpus/native$separator.out" "$separator" build/cli/vexo-cli
done

for arch in "${targets[@]}"; do
  dir=build-$arch
  run=(qemu-"$arch" -L /usr/"$arch"-linux-gnu)
  step "$arch: build"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_APP=OFF -DBUILD_TESTING=ON
  # vexo-cli first, so that the corpus is compared even when a test fails to build.
  cmake --build "$dir" -j "$jobs" --target vexo-cli

  step "$arch: corpus"
  for separator in . ,; do
    out=build-corpus/$arch$separator.out
    if ! convert "$out" "$separator" "${run[@]}" "$dir/cli/vexo-cli"; then
      failures+=("$arch: vexo-cli did not run through the corpus (separator $separator)")
    elif ! cmp "build-corpus/native$separator.out" "$out"; then
      first_differences "build-corpus/native$separator.out" "$out" "$arch"
      failures+=("$arch: vexo-cli output differs from the native one (separator $separator)")
    else
      echo "$arch, separator '$separator': $lines lines, output identical to native"
    fi
  done

  step "$arch: tests"
  if ! cmake --build "$dir" -j "$jobs"; then
    failures+=("$arch: the tests do not build")
  elif ! ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs"; then
    failures+=("$arch: tests failed under qemu")
  fi
done

step "done"
if ((${#failures[@]})); then
  printf 'cross-check FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "cross-check passed: aarch64 and s390x tests pass under qemu; vexo-cli --bits output identical to native on $lines lines with separators '.' and ','"
