#!/bin/bash
# Takes the README's picture of the window: starts a virtual X server with a
# window manager, opens the built tool, types a sample number and saves the
# window with its frame as docs/screenshot.png.
# Usage: scripts/take-screenshot.sh [path/to/vexo] [number to type]
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/x-session.sh
program=${1:-build/app/vexo}
sample=${2:-0.000015}
output=docs/screenshot.png
caption="Тест функции Vexo"

program_pid=
cleanup() {
  if [[ -n $program_pid ]]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  stop_x_session
}
trap cleanup EXIT
start_x_session 640x360
# One decimal separator for every picture, whatever this machine's locale.
export LC_ALL=C.UTF-8

"$program" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
[[ -n $window ]] || { echo "take-screenshot: the window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$window"
sleep 0.5
xdotool type --delay 50 --window "$window" -- "$sample"
sleep 0.5

mkdir -p "$(dirname "$output")"
import -window "$window" -frame "$output"
echo "wrote $output"
