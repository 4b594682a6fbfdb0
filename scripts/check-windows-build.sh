#!/bin/bash
# numtext and vexo-cli for 64-bit Windows, cross-built with mingw-w64 and run
# under wine64, headless, in a wine prefix of the build's own:
#   - preset windows (build-windows/): numtext static, vexo-cli.exe and the
#     tests; vexo-cli.exe must print on the million-line corpus, with -j 1 and
#     -j 3 and each separator, and on the million records, the very bytes of
#     the native vexo-cli; then numtext's and vexo-cli's tests run under wine;
#   - preset windows-dll (build-windows-dll/): numtext.dll with its import
#     library and vexo-cli.exe, packed by cpack into
#     vexo-<version>-windows-x86_64.zip; the zip must hold what it promises,
#     its vexo-cli.exe must run with its numtext.dll, and examples/, built with
#     the mingw cross compiler against the unpacked zip through
#     find_package(numtext 2), must print the right forms under wine.
# The native vexo-cli, the corpus and the records come from the release
# preset's build/.
#   scripts/check-windows-build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
start=$SECONDS
failures=()

step() { echo "== check-windows-build: $* ($((SECONDS - start)) s)"; }

step "corpus and native vexo-cli"
source scripts/lib/native-corpus.sh
source scripts/lib/corpus-compare.sh
source scripts/lib/example-output.sh
make_native_outputs

step "windows: build vexo-cli.exe"
cmake --preset windows >/dev/null
# vexo-cli first, so that the corpus is compared even when a test fails to build.
cmake --build --preset windows -j "$jobs" --target vexo-cli

# The prefix the toolchain file's emulator names, made before the first
# program runs (some ten seconds), and one wine server kept for the whole
# check rather than one started for each program.
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
mkdir -p "$WINEPREFIX"
# Fails when a server for this prefix runs already, which serves as well.
/usr/lib/wine/wineserver --persistent || true
trap '/usr/lib/wine/wineserver --kill' EXIT
"$wine" wineboot --init >build-windows/wineboot.log 2>&1

step "windows: corpus and records under wine"
for threads in 1 3; do
  for separator in '.' ','; do
    matches_native "windows -j $threads" "$outputs/windows.out" "$separator" \
      "$wine" build-windows/cli/vexo-cli.exe -j "$threads"
  done
done
# Raw bytes through standard input: a Ctrl-Z or a CR LF among them is data.
matches_native "windows" "$outputs/windows-records.out" records "$wine" build-windows/cli/vexo-cli.exe

step "windows: tests under wine"
if ! cmake --build --preset windows -j "$jobs"; then
  failures+=("windows: the tests do not build")
elif ! ctest --preset windows -j "$jobs"; then
  failures+=("windows: tests failed under wine")
fi

step "windows-dll: numtext.dll and the zip"
dll=build-windows-dll
cmake --preset windows-dll >/dev/null
cmake --build --preset windows-dll -j "$jobs"
rm -rf "$dll/packages" "$dll/unpacked" "$dll/example"
cpack --preset windows-zip >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dll/CMakeCache.txt")
zip=$dll/packages/vexo-$version-windows-x86_64.zip
mkdir -p "$dll/unpacked"
(cd "$dll/unpacked" && cmake -E tar xf "../packages/$(basename "$zip")")
root=$dll/unpacked/vexo-$version-windows-x86_64
headers=$(cd numtext/include && find numtext -maxdepth 1 -name '*.h' | sed 's|^|include/|')
expected=$(printf '%s\n' bin/vexo-cli.exe bin/numtext.dll lib/libnumtext.dll.a \
  lib/cmake/numtext/numtextConfig.cmake lib/cmake/numtext/numtextConfigVersion.cmake \
  lib/cmake/numtext/numtextTargets.cmake lib/cmake/numtext/numtextTargets-release.cmake \
  lib/pkgconfig/numtext.pc include/numtext/numtext_export.h "$headers" \
  vexo-cli.txt LICENSE.txt licences/mingw-w64-x86-64-dev.txt licences/gcc-mingw-w64-x86-64-posix-runtime.txt | sort)
held=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
if [[ "$held" != "$expected" ]]; then
  failures+=("$(basename "$zip") holds other files: $(diff <(echo "$expected") <(echo "$held") | grep '^[<>]' | tr '\n' ' ')")
fi
grep -q 'SYNOPSIS' "$root/vexo-cli.txt" || failures+=("vexo-cli.txt is not the manual as text")

# The zip's vexo-cli.exe loads the numtext.dll beside it, and nothing but the
# system's DLLs.
imports=$(x86_64-w64-mingw32-objdump -p "$root/bin/vexo-cli.exe" | sed -n 's/^\tDLL Name: //p' | LC_ALL=C sort |
  tr '\n' ' ')
[[ $imports == "KERNEL32.dll SHELL32.dll msvcrt.dll numtext.dll " ]] ||
  failures+=("the zip's vexo-cli.exe imports $imports")
texts=(1.5 0.000015 '1,5x')
out=$("$wine" "$root/bin/vexo-cli.exe" --bits "${texts[@]}") || true
native=$("$native_cli" --bits "${texts[@]}") || true
[[ $out == "$native" ]] || failures+=("the zip's vexo-cli.exe with its numtext.dll prints otherwise than the native one: $out")

step "windows-dll: examples/ against the unpacked zip"
cmake -S examples -B "$dll/example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake" \
  -DCMAKE_FIND_ROOT_PATH="$PWD/$root" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$dll/example.log" 2>&1
found=$(sed -n 's/^numtext_DIR:PATH=//p' "$dll/example/CMakeCache.txt")
[[ "$(realpath "$found")" == "$(realpath "$root")/lib/cmake/numtext" ]] ||
  failures+=("find_package found numtext in $found, not in the unpacked zip")
cmake --build "$dll/example" >>"$dll/example.log" 2>&1
example=$dll/example/numtext_example.exe
[[ $(x86_64-w64-mingw32-objdump -p "$example") == *'DLL Name: numtext.dll'* ]] ||
  failures+=("the example does not load numtext.dll")
# A user's program writes text: the C runtime puts a CR before each LF. The
# DLL is found, as a user's would be, through the path (WINEPATH under wine).
printf '#!/bin/bash\nset -o pipefail\n"$@" | tr -d "\\r"\n' >"$dll/without-cr"
WINEPATH=$PWD/$root/bin check_example "$example" bash "$dll/without-cr" "$wine" ||
  failures+=("the example built against the zip misbehaves under wine (above)")

step "done"
if ((${#failures[@]})); then
  printf 'check-windows-build FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "check-windows-build passed: tests pass under wine; vexo-cli.exe --bits --hexfloat --exact output identical to native on $lines lines with -j 1 and -j 3 and separators '.' and ',', and on $record_count records; $(basename "$zip") built, and examples/ built against it prints the right forms"
