#!/bin/bash
# Takes the README's picture of the window: starts a virtual X server with a
# window manager, opens the built tool, types a sample number and saves the
# window with its frame as docs/screenshot.png.
# Usage: scripts/screenshot.sh [path/to/vexo] [number to type]
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/vexo}
sample=${2:-0.000015}
output=docs/screenshot.png
caption="Тест функции Vexo"

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# The first free display number from :90 on.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
export DISPLAY=:$display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# One decimal separator for every picture, whatever this machine's locale.
export LC_ALL=C.UTF-8

Xvfb "$DISPLAY" -screen 0 640x360x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "screenshot: Xvfb did not start" >&2; exit 1; }

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$program" &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
[[ -n $window ]] || { echo "screenshot: the window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$window"
sleep 0.5
xdotool type --delay 50 --window "$window" -- "$sample"
sleep 0.5

mkdir -p "$(dirname "$output")"
import -window "$window" -frame "$output"
echo "wrote $output"
