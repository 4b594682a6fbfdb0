#!/bin/bash
# Makes the Debian packages (vexo, vexo-cli, libnumtext-dev) from a built tree
# with cpack and checks them:
# - lintian reports no error or warning (its infos are shown);
# - each package holds its files, and the window's depends on what it needs
#   beyond its libraries;
# - installed with apt on this machine (as root), the programs run from
#   /usr/bin, man finds both manuals, bash-completion loads vexo-cli's
#   completion, and numtext's example builds against libnumtext-dev with
#   find_package and with pkg-config.
# - python3-vexo, where the build has the Python module: Debian's python3
#   imports it from its own path and converts, and its removal leaves nothing.
# The packages are removed again at the end; any installed before are replaced.
#   scripts/check-packages.sh [build dir]       (default: build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$build/packages
work=$build/package-check
start=$SECONDS
packages=(vexo vexo-cli libnumtext-dev)
if [[ $(sed -n 's/^VEXO_BUILD_PYTHON:BOOL=//p' "$build/CMakeCache.txt") == ON ]]; then
  packages+=(python3-vexo)
fi

fail() {
  echo "check-packages: FAILED: $*" >&2
  exit 1
}
step() { echo "check-packages: $* ($((SECONDS - start)) s)"; }

[[ -f $build/CPackConfig.cmake ]] || fail "$build/CPackConfig.cmake is missing: configure and build $build first"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[[ -n $version ]] || fail "no CPACK_PACKAGE_VERSION in $build/CPackConfig.cmake"

step "cpack"
rm -rf "$out" "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 ||
  { tail -n 30 "$work/cpack.log" >&2; fail "cpack failed, see $work/cpack.log"; }
declare -A deb
for package in "${packages[@]}"; do
  deb[$package]=$(compgen -G "$out/${package}_${version}_*.deb") ||
    fail "cpack made no $package package: $(cd "$out" && ls ./*.deb 2>/dev/null | tr '\n' ' ')"
done

step "lintian"
# Root is how the test command runs; lintian only warns about it.
lintian --allow-root --fail-on error,warning --display-info --tag-display-limit 0 "${deb[@]}" ||
  fail "lintian reports errors or warnings (above)"

step "contents and dependencies"
contents() { dpkg-deb -c "${deb[$1]}" | awk '{print $NF}' | sed 's|^\./|/|'; }
field() { dpkg-deb -f "${deb[$1]}" "$2"; }
require_files() {  # package path-pattern...
  local package=$1 files pattern
  files=$(contents "$package")
  shift
  for pattern in "$@"; do
    grep -qxE "$pattern" <<<"$files" || fail "$package holds no $pattern"
  done
}
icons=/usr/share/icons/hicolor
require_files vexo /usr/bin/vexo /usr/share/applications/vexo.desktop \
  /usr/share/metainfo/io.github.vexo.Vexo.metainfo.xml $icons/scalable/apps/vexo.svg \
  /usr/share/man/man1/vexo.1.gz /usr/share/doc/vexo/copyright /usr/share/doc/vexo/LiberationSans-LICENSE.txt
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do require_files vexo "$icons/${size}x$size/apps/vexo.png"; done
require_files vexo-cli /usr/bin/vexo-cli /usr/share/man/man1/vexo-cli.1.gz \
  /usr/share/bash-completion/completions/vexo-cli /usr/share/doc/vexo-cli/copyright
require_files libnumtext-dev /usr/include/numtext/numtext.h /usr/include/numtext/numtext_export.h \
  '/usr/lib/(.*/)?libnumtext\.a' '/usr/lib/(.*/)?cmake/numtext/numtextConfig\.cmake' \
  '/usr/lib/(.*/)?pkgconfig/numtext\.pc' /usr/share/doc/libnumtext-dev/copyright
for package in vexo vexo-cli; do
  files=$(contents $package)
  ! grep -qE '^/usr/(include|lib)/.' <<<"$files" || fail "$package holds numtext's development files"
done

# Each bitmap has the size of the directory it is in, as icon themes assume.
dpkg-deb -x "${deb[vexo]}" "$work/vexo"
for size in "${sizes[@]}"; do
  file "$work/vexo$icons/${size}x$size/apps/vexo.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x$size icon is: $(file -b "$work/vexo$icons/${size}x$size/apps/vexo.png")"
done
# The font built into the window is under a licence of its own.
grep -qx 'License: OFL-1.1' "$work/vexo/usr/share/doc/vexo/copyright" ||
  fail "the vexo package's copyright file does not name the embedded font's licence"
# The metadata as a software centre reads it from the installed tree.
appstreamcli validate-tree --no-net "$work/vexo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate-tree rejects the vexo package's tree"; }

# The window's Qt platform plugin for X is not a library it links, so its
# package must be named; whichever package holds it on this system.
xcb_plugin=$(dpkg -S '*/qt6/plugins/platforms/libqxcb.so' | sed 's/:.*//' | head -n 1)
[[ -n $xcb_plugin ]] || fail "no installed package holds Qt's xcb platform plugin"
depends=$(field vexo Depends)
for needed in "$xcb_plugin" hicolor-icon-theme libqt6widgets6; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "vexo does not depend on $needed: $depends"
done
grep -qw qt6-translations-l10n <<<"$(field vexo Recommends)" || fail "vexo does not recommend qt6-translations-l10n"
! grep -q qt6 <<<"$(field vexo-cli Depends)" || fail "vexo-cli depends on Qt: $(field vexo-cli Depends)"
if [[ -n ${deb[python3-vexo]:-} ]]; then
  site=/usr/lib/python3/dist-packages/vexo
  require_files python3-vexo $site/__init__.py $site/dask.py $site/_vexo.pyi $site/py.typed \
    "$site/_vexo\.cpython-3[0-9]+-[^/]+\.so" /usr/share/doc/python3-vexo/copyright \
    "$site-$version\.dist-info/METADATA"
  grep -qE '(^|, )python3 \(>= 3\.[0-9]+~\), python3 \(<< 3\.[0-9]+\)' <<<"$(field python3-vexo Depends)" ||
    fail "python3-vexo does not depend on one version of python3: $(field python3-vexo Depends)"
  dpkg-deb -x "${deb[python3-vexo]}" "$work/python3-vexo"
  grep -qx 'License: BSD-3-Clause+CLA' "$work/python3-vexo/usr/share/doc/python3-vexo/copyright" ||
    fail "the python3-vexo package's copyright file does not name pybind11's licence"
fi

if [[ $(id -u) != 0 ]]; then
  echo "check-packages: not root, so the packages are not installed; built and checked in $out"
  exit 0
fi

step "install"
export DEBIAN_FRONTEND=noninteractive
remove() {
  local installed
  mapfile -t installed < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null |
    awk '$1 != "un" {print $2}')
  ((${#installed[@]})) || return 0
  apt-get purge -y -q "${installed[@]}" >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log" >&2; echo "check-packages: could not remove ${installed[*]}" >&2; }
}
remove
trap remove EXIT
apt-get install -y -q "${deb[@]}" >"$work/install.log" 2>&1 ||
  { tail -n 30 "$work/install.log" >&2; fail "apt-get install failed, see $work/install.log"; }
for package in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status} ${Version}' "$package") == "install ok installed $version" ]] ||
    fail "$package $version is not installed"
done

step "installed programs"
# A user's environment: no build paths, the plain C locale.
user=(env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C.UTF-8)
[[ $("${user[@]}" sh -c 'command -v vexo-cli') == /usr/bin/vexo-cli ]] || fail "vexo-cli is not /usr/bin/vexo-cli"
status=0
got=$("${user[@]}" vexo-cli 0.000015 -1.23456789012345678e17 1.5x) || status=$?
want=$'1.5E-5\t0.000015\n-1.23456789012346E17\t-123456789012346000\nerror\t\'1.5x\' is not a valid floating point value'
[[ $got == "$want" && $status == 1 ]] || fail "vexo-cli printed (exit $status):
$got"
got=$(printf '2,5\r\n' | "${user[@]}" vexo-cli --separator , --bits) || fail "vexo-cli --bits failed"
[[ $got == $'4000A000000000000000\t2,5\t2,5' ]] || fail "vexo-cli --bits printed: $got"
status=0
got=$("${user[@]}" vexo-cli 1 2>&1 >/dev/full) || status=$?
[[ $status == 3 && $got == "vexo-cli: write error: No space left on device" ]] ||
  fail "vexo-cli into /dev/full: exit $status, '$got'"
[[ $("${user[@]}" vexo-cli --version) == "vexo-cli $version" ]] || fail "vexo-cli --version: $("${user[@]}" vexo-cli --version)"
got=$("${user[@]}" vexo --version) || fail "vexo --version failed: $got"
[[ $got == "vexo $version" ]] || fail "vexo --version: $got"

if [[ -n ${deb[python3-vexo]:-} ]]; then
  step "Python module"
  got=$("${user[@]}" python3 -c "import vexo; print(vexo.general('0.000015'), vexo.plain('0.000015'), vexo.__file__)") ||
    fail "python3 cannot import vexo: $got"
  [[ $got == "1.5E-5 0.000015 $site/__init__.py" ]] || fail "python3 -c 'import vexo; ...' printed: $got"
  # The distribution's metadata, as importlib.metadata and pip read it.
  got=$("${user[@]}" python3 -c "import importlib.metadata; print(importlib.metadata.version('vexo'))") ||
    fail "importlib.metadata finds no vexo: $got"
  [[ $got == "$version" ]] || fail "importlib.metadata.version('vexo'): $got"
  compgen -G "$site/__pycache__/__init__.cpython-3*.pyc" >/dev/null || fail "python3-vexo's modules were not byte-compiled"
fi

step "manuals, completion, metadata"
for page in vexo vexo-cli; do
  [[ $("${user[@]}" man -w "$page") == "/usr/share/man/man1/$page.1.gz" ]] ||
    fail "man -w $page finds '$("${user[@]}" man -w "$page" 2>&1)'"
  footer=$("${user[@]}" MANWIDTH=80 man -P cat "$page" 2>/dev/null | tail -n 1)
  [[ $footer == *"Vexo $version"* ]] || fail "man $page shows another version: $footer"
done
got=$("${user[@]}" bash -c 'source /usr/share/bash-completion/bash_completion
  __load_completion vexo-cli && complete -p vexo-cli') || true
[[ $got == *"-F _vexo_cli vexo-cli"* ]] || fail "bash-completion does not load vexo-cli's completion: $got"
grep -q "<release version=\"$version\"" /usr/share/metainfo/io.github.vexo.Vexo.metainfo.xml ||
  fail "the AppStream file names another release than $version"

step "numtext's example against libnumtext-dev"
source scripts/lib/example-output.sh
cmake -S examples -B "$work/example-cmake" -G Ninja -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/example.log" 2>&1 ||
  fail "the example does not configure against the installed numtext, see $work/example.log"
found=$(sed -n 's/^numtext_DIR:PATH=//p' "$work/example-cmake/CMakeCache.txt")
dpkg -S "$found/numtextConfig.cmake" 2>/dev/null | grep -q '^libnumtext-dev:' ||
  fail "find_package found numtext in $found, not libnumtext-dev's"
cmake --build "$work/example-cmake" >>"$work/example.log" 2>&1 || fail "the example does not build, see $work/example.log"
# numtext has a version of its own, apart from the packages'.
numtext_version=$(sed -n 's/^Version: //p' "$build/numtext/numtext.pc")
[[ $(pkg-config --modversion numtext) == "$numtext_version" ]] ||
  fail "pkg-config finds numtext $(pkg-config --modversion numtext), not $numtext_version"
# shellcheck disable=SC2046  # the flags are meant to split
c++ -std=c++20 -O2 examples/main.cpp -o "$work/example-pkgconfig" $(pkg-config --static --cflags --libs numtext) \
  >>"$work/example.log" 2>&1 || fail "the example does not build with pkg-config, see $work/example.log"
for exe in "$work/example-cmake/numtext_example" "$work/example-pkgconfig"; do
  check_example "$exe" || fail "the example built with $(basename "$exe") misbehaves (above)"
done

if [[ -n ${deb[python3-vexo]:-} ]]; then
  step "removal"
  remove
  [[ ! -e $site ]] || fail "python3-vexo's removal left $(find "$site" | head -n 3 | tr '\n' ' ')"
fi

echo "check-packages: all passed in $((SECONDS - start)) s: $(cd "$out" && ls ./*.deb | sed 's|^\./||' | tr '\n' ' ')"
