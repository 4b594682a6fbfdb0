#!/bin/bash
# Installs the Debian packages, and for the tests the locales, that a command
# needs; run as root on Debian 12. Packages already present are skipped.
#   scripts/setup-debian.sh [SET ...]        (no SET: test, everything)
#   scripts/setup-debian.sh --list [SET ...] the sets' packages, installing nothing
# SET names what is to be done, each by a command of scripts/:
#   window      build and start the window        (build-and-run.sh)
#   web         build and serve the web page      (build-web.sh, serve-web.sh)
#   bench       the benchmarks, the window's start under Xvfb among them
#                                                 (run-benchmarks.sh)
#   web-bench   the web page's figures            (run-web-benchmark.sh)
#   fuzz        the libFuzzer targets             (run-fuzzers.sh)
#   test        every build and test, the cross builds under qemu, the Windows
#               build under wine, the page in chromium and Firefox, the Debian
#               packages' checks, the README's pictures:
#               everything above                  (build-and-test.sh)
set -euo pipefail

# Each package is named once, in the group that first needs it; a set is a
# list of groups.
declare -A groups=(
  [cmake]="cmake ninja-build"
  [native]="build-essential pkg-config"
  # The window's build (Qt, xcb headers, the embedded font) and its run (Qt's
  # libraries come with qt6-base-dev; Qt's own texts in the user's language).
  [window]="qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev fonts-liberation2 qt6-translations-l10n"
  # The icons, the window's and the installed page's, rendered from SVG.
  [icons]="librsvg2-bin"
  # numtext as WebAssembly: clang 14 for wasm32-wasi with its C and C++
  # libraries, and llvm-ar-14, since GNU ar leaves a wasm archive without the
  # index that wasm-ld wants.
  [wasm]="clang-14 lld-14 llvm-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32"
  # The page's server; the test of the powers-of-ten table.
  [python]="python3"
  # A virtual X server with a window manager (scripts/lib/x-session.sh).
  [x-session]="xvfb xauth openbox x11-utils"
  [benchmark]="libbenchmark-dev"
  # The page driven in headless chromium; chromedriver needs localhost.
  [browser]="chromium chromium-driver python3-selenium"
  # The page's second engine, driven through its own WebDriver BiDi.
  [firefox]="firefox-esr"
  [fuzzer]="clang libclang-rt-14-dev llvm"
  # GoogleTest built, and from source for the cross builds.
  [gtest]="libgtest-dev libgmock-dev googletest"
  [cross]="g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user"
  # Windows: mingw-w64's posix thread model, the one with std::thread in
  # GCC 12; wine64 runs the programs and the tests.
  [windows]="g++-mingw-w64-x86-64-posix wine64"
  [node]="nodejs"
  # The manuals, the completion, the desktop metadata and the Debian packages
  # checked.
  [install-checks]="groff-base man-db bash-completion desktop-file-utils appstream dpkg-dev lintian file"
  # The window's tests: fonts configured away, the window manager's tests
  # driven, the pictures taken, a session and accessibility bus for what a
  # screen reader hears.
  [window-tests]="fontconfig xdotool imagemagick dbus-daemon at-spi2-core"
  [python-tests]="pybind11-dev python3-dev python3-pytest python3-numpy python3-pandas python3-dask
                  python3-distributed python3-setuptools python3-pip python3-venv python3-wheel"
  [locales]="locales"
  # For working on the sources.
  [tools]="git"
)
set_names=(window web bench web-bench fuzz test)
declare -A sets=(
  [window]="cmake native window icons"
  [web]="cmake wasm python icons"
  [bench]="cmake native window icons benchmark x-session python-tests"
  [web-bench]="cmake native benchmark wasm python icons browser"
  [fuzz]="cmake fuzzer"
  [test]="${!groups[*]}"
)

usage() {
  echo "usage: scripts/setup-debian.sh [--list] [SET ...]   SET: ${set_names[*]} (default: test)" >&2
  exit 2
}
list=0
if [[ ${1:-} == --list ]]; then
  list=1
  shift
fi
(($#)) || set -- test
declare -A wanted=()
for set in "$@"; do
  [[ -n ${sets[$set]:-} ]] || usage
  for group in ${sets[$set]}; do wanted[$group]=1; done
done

packages=()
for group in "${!wanted[@]}"; do
  # shellcheck disable=SC2206  # a group is a list of names
  packages+=(${groups[$group]})
done
if ((list)); then
  printf '%s\n' "${packages[@]}" | sort
  exit 0
fi
# dpkg-query fails when it does not know some of the names; those are missing too.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null |
  awk '$1 == "ii" { print $2 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]} (run this as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ -n ${wanted[locales]:-} ]]; then
  source "$(dirname "${BASH_SOURCE[0]}")/lib/test-locales.sh"
  wanted_locales=("${test_locales[@]/%/.UTF-8}")
  missing_locales=()
  for l in "${wanted_locales[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing_locales+=("$l")
  done
  if ((${#missing_locales[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
      echo "missing locales: ${missing_locales[*]} (run this as root to generate them)" >&2
      exit 1
    fi
    # locale-gen rebuilds the whole archive from this list, so it names all of them.
    for l in "${wanted_locales[@]}"; do
      sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
      grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" >> /etc/locale.gen
    done
    locale-gen
  fi
fi

# chromedriver and Selenium talk over "localhost"; a minimal system (a
# debootstrap root) may have no /etc/hosts to name it.
if [[ -n ${wanted[browser]:-} ]] && ! getent hosts localhost >/dev/null; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "localhost does not resolve (run this as root to add it to /etc/hosts)" >&2
    exit 1
  fi
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >> /etc/hosts
fi
