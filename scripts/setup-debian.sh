#!/bin/bash
# Installs every Debian package the build, the tests (also those cross-built
# and run under qemu, and the web page's under Node and chromium), the window,
# the Debian packages' checks and the benchmarks need. Run as root on Debian
# 12; packages already present are skipped.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation2 fontconfig qt6-translations-l10n
  xvfb xauth openbox x11-utils imagemagick libx11-dev xdotool
  clang libclang-rt-14-dev llvm
  g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user googletest
  locales
  librsvg2-bin
  groff-base man-db bash-completion desktop-file-utils appstream
  dpkg-dev lintian file
  wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 lld-14
  nodejs chromium chromium-driver python3-selenium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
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

# Locales the tests switch to: one with a comma separator (Russian, as the
# tool's captions), and one whose separator is more than one byte.
wanted_locales=(ru_RU.UTF-8 ps_AF.UTF-8)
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

# chromedriver and Selenium talk over "localhost"; a minimal system (a
# debootstrap root) may have no /etc/hosts to name it.
if ! getent hosts localhost >/dev/null; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "localhost does not resolve (run this as root to add it to /etc/hosts)" >&2
    exit 1
  fi
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >> /etc/hosts
fi
