#!/bin/bash
# Time from exec until the tool's window is mapped, under Xvfb with openbox as
# the window manager: one start to warm the caches (not counted), then the
# median of five. The watching is done by window-map-timer, by X events.
#
# Usage: bench/window_start.sh [--build DIR] [--starts N] [PROGRAM [ARG...]]
#   DIR defaults to build-bench, PROGRAM to DIR/app/vexo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
starts=5
while (($#)); do
  case $1 in
    --build) build=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
timer=$build/bench/window-map-timer
(($#)) || set -- "$build/app/vexo"
[[ -x $timer ]] || { echo "window_start: $timer is missing; build with -DVEXO_BUILD_BENCH=ON" >&2; exit 2; }
command -v "$1" >/dev/null || { echo "window_start: $1 is missing (is the window built?)" >&2; exit 2; }
source "$root/scripts/lib/x-session.sh"

work=$(mktemp -d)
cleanup() {
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session 1280x1024

export XDG_RUNTIME_DIR=$work
start_once() { "$timer" --timeout 30 -- "$@" 2>>"$work/program.log"; }

no_window() {
  echo "window_start: no window appeared" >&2
  cat "$work/program.log" >&2
  exit 1
}
warm=$(start_once "$@") || no_window
times=()
for ((i = 0; i < starts; i++)); do
  ms=$(start_once "$@") || no_window
  times+=("$ms")
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
echo "window start of $(basename "$1") under Xvfb + openbox: warm-up $warm ms, then ${times[*]} ms"
awk -v m="$median" -v n="$starts" 'BEGIN { printf "window mapped after exec, median of %d: %.1f ms (target <= 150): %s\n", n, m, (m <= 150) ? "met" : "MISSED" }'
