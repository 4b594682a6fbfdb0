#!/bin/bash
# Installs numtext, static and then shared, into a staging prefix and builds
# examples/ against each install twice: with CMake's find_package and with
# pkg-config alone. Checks the installed files, each program's output and, for
# the shared library, its SONAME, that the programs load the installed copy,
# and that it exports the public API and nothing else.
#   scripts/check-install.sh [static|shared ...]     (default: both)
# numtext is built by the presets numtext-static and numtext-shared; all the
# work goes to build-install-check/<kind>/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
start=$SECONDS

fail() {
  echo "check-install: FAILED ($kind): $*" >&2
  exit 1
}
step() { echo "check-install: $kind: $*"; }

source scripts/lib/example-output.sh

check_headers() {  # prefix
  local want got
  want=$(cd numtext/include/numtext && { ls ./*.h; echo ./numtext_export.h; } | sed 's|^\./||' | sort)
  got=$(cd "$1/include" && find . -type f | sed 's|^\./||; s|^numtext/||' | sort)
  [[ "$got" == "$want" ]] ||
    fail "installed headers differ from the public ones: $(diff <(echo "$want") <(echo "$got") | grep '^[<>]' | tr '\n' ' ')"
}

# Every symbol the shared library exports must belong to the public API:
# numtext's functions and its classes' type information, none of its
# internals and nothing of the standard library instantiated inside it.
check_exports() {  # lib build-dir
  local lib=$1 symbols bad objects
  mapfile -t objects < <(find "$2" -path '*/numtext.dir/*' -name '*.o')
  ((${#objects[@]})) || fail "found no objects of numtext in $2"
  symbols=$(nm -DC --defined-only "$lib" | cut -d' ' -f3-)
  [[ -n "$symbols" ]] || fail "$lib exports nothing"
  bad=$({
    grep -vE '^(numtext::|typeinfo for numtext::|typeinfo name for numtext::|vtable for numtext::)' <<<"$symbols"
    grep -E 'numtext::detail::' <<<"$symbols"
  } || true)
  [[ -z "$bad" ]] || fail "$lib exports symbols outside the public API:
$bad"
  # Everything the library's objects define for good (not inline, not in an
  # unnamed namespace) outside numtext::detail is public API and must be
  # exported; this catches a declaration that lost its NUMTEXT_API.
  local defined missing
  defined=$(nm -C --defined-only --extern-only "${objects[@]}" | awk '$2 ~ /^[TDRB]$/' | cut -d' ' -f3- |
    grep -v '^numtext::detail::' | sort -u)
  missing=$(comm -23 <(echo "$defined") <(sort -u <<<"$symbols"))
  [[ -z "$missing" ]] || fail "$lib does not export (a public function without NUMTEXT_API, or an internal outside numtext::detail):
$missing"
  # The type information of the exception ParseFloatText throws, so that
  # catching it by its own type matches across the library's boundary.
  grep -qx 'typeinfo for numtext::EConvertError' <<<"$symbols" || fail "$lib does not export typeinfo for numtext::EConvertError"
  step "$(wc -l <<<"$symbols") exported symbols, all public"
}

kinds=("$@")
((${#kinds[@]})) || kinds=(static shared)
for kind in "${kinds[@]}"; do
  case $kind in
    static | shared) ;;
    *) kind=arguments; fail "unknown kind '$kind'" ;;
  esac
  # Where the preset puts its build and its install.
  dir=$PWD/build-install-check/$kind
  prefix=$dir/stage
  # A stale install could hide a file that is no longer installed.
  rm -rf "$prefix" "$dir/runtime-only" "$dir/example-cmake" "$dir/example-pkgconfig"
  mkdir -p "$dir"

  step "build and install numtext"
  cmake --preset "numtext-$kind" >"$dir.log" 2>&1 || fail "configure failed, see $dir.log"
  cmake --build --preset "numtext-$kind" -j "$jobs" >>"$dir.log" 2>&1 || fail "build failed, see $dir.log"
  for component in numtext_runtime numtext_development; do
    cmake --install "$dir/numtext" --component $component >>"$dir.log" 2>&1 ||
      fail "install of $component failed, see $dir.log"
  done

  check_headers "$prefix"
  pc=$(find "$prefix" -name numtext.pc)
  [[ -n "$pc" ]] || fail "numtext.pc is not installed"
  PKG_CONFIG_PATH=$(dirname "$pc")
  export PKG_CONFIG_PATH
  libdir=$(realpath -m "$(pkg-config --variable=libdir numtext)")
  [[ "$libdir" == "$prefix"/* && -d "$libdir" ]] || fail "numtext.pc names libdir $libdir, not one in $prefix"
  [[ -f "$libdir/cmake/numtext/numtextConfig.cmake" && -f "$libdir/cmake/numtext/numtextConfigVersion.cmake" ]] ||
    fail "the CMake package is not in $libdir/cmake/numtext"
  major=$(pkg-config --modversion numtext)
  major=${major%%.*}

  if [[ $kind == shared ]]; then
    [[ ! -e "$libdir/libnumtext.a" ]] || fail "a shared install holds libnumtext.a"
    real=$(realpath "$libdir/libnumtext.so")
    soname=$(readelf -d "$real" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [[ "$soname" == "libnumtext.so.$major" ]] || fail "SONAME is '$soname', expected libnumtext.so.$major"
    [[ -e "$libdir/$soname" ]] || fail "$libdir/$soname, the name programs load, is not installed"
    check_exports "$real" "$dir/numtext"
    # What a program needs at run time is the library under both its names.
    cmake --install "$dir/numtext" --component numtext_runtime --prefix "$dir/runtime-only" >>"$dir.log" 2>&1 ||
      fail "install of numtext_runtime alone failed, see $dir.log"
    runtime=$(cd "$dir/runtime-only" && find . ! -type d | sort | tr '\n' ' ')
    [[ "$runtime" == "./${libdir#"$prefix/"}/$soname ./${libdir#"$prefix/"}/$(basename "$real") " ]] ||
      fail "the numtext_runtime component holds: $runtime"
    pc_flags=(--cflags --libs)
    rpath=("-Wl,-rpath,$libdir")
  else
    [[ -f "$libdir/libnumtext.a" ]] || fail "libnumtext.a is not installed"
    compgen -G "$libdir/libnumtext.so*" >/dev/null && fail "a static install holds a shared library"
    pc_flags=(--static --cflags --libs)
    rpath=()
  fi

  step "example with find_package"
  cmake -S examples -B "$dir/example-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >>"$dir.log" 2>&1 || fail "example configure failed, see $dir.log"
  found=$(sed -n 's/^numtext_DIR:PATH=//p' "$dir/example-cmake/CMakeCache.txt")
  [[ "$(realpath "$found")" == "$libdir/cmake/numtext" ]] || fail "find_package found numtext in $found, not in $prefix"
  cmake --build "$dir/example-cmake" -j "$jobs" >>"$dir.log" 2>&1 || fail "example build failed, see $dir.log"

  step "example with pkg-config"
  mkdir -p "$dir/example-pkgconfig"
  # Warnings are errors here: they would be the users' warnings, from our headers.
  # shellcheck disable=SC2046  # the flags are meant to split
  c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror examples/main.cpp -o "$dir/example-pkgconfig/numtext_example" \
    $(pkg-config "${pc_flags[@]}" numtext) "${rpath[@]}" >>"$dir.log" 2>&1 ||
    fail "pkg-config build failed, see $dir.log"

  for exe in "$dir/example-cmake/numtext_example" "$dir/example-pkgconfig/numtext_example"; do
    if [[ $kind == shared ]]; then
      needed=$(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(libnumtext[^]]*\)\]/\1/p')
      [[ "$needed" == "$soname" ]] || fail "$exe needs '$needed', expected $soname"
      loaded=$(env -u LD_LIBRARY_PATH ldd "$exe" | sed -n "s/^[[:space:]]*$soname => \([^ ]*\).*/\1/p")
      [[ -n "$loaded" && "$(realpath "$loaded")" == "$real" ]] ||
        fail "$exe loads '${loaded:-nothing}', not the installed $real"
    else
      readelf -d "$exe" | grep -q 'NEEDED.*libnumtext' && fail "$exe needs a shared numtext"
    fi
    check_example "$exe" || fail "the example built with $(basename "$(dirname "$exe")") misbehaves (above)"
  done
  step "ok"
done
echo "check-install: all passed in $((SECONDS - start)) s"
