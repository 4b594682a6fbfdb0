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
for tool in Xvfb openbox xprop; do
  command -v $tool >/dev/null || { echo "window_start: $tool is missing (scripts/setup-debian.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid= openbox_pid=
cleanup() {
  [[ -n $openbox_pid ]] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "window_start: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
for ((i = 0; i < 100; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "window_start: openbox did not take the screen" >&2; cat "$work/openbox.log" >&2; exit 1; }

# The window must come up on the X server, not offscreen.
unset QT_QPA_PLATFORM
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
