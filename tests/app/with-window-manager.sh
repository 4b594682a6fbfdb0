#!/bin/bash
# Runs a command on a fresh X server of its own, 1024x768, with a window
# manager that frames windows, then stops both.
set -euo pipefail
exec 3>&1
xvfb_log=$(mktemp)
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$xvfb_log.display" 2>"$xvfb_log" &
xvfb=$!
wm=
cleanup() {
  [[ -n $wm ]] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -f "$xvfb_log" "$xvfb_log.display"
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s $xvfb_log.display ]] && break; sleep 0.1; done
[[ -s $xvfb_log.display ]] || { cat "$xvfb_log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$xvfb_log.display")"
# Openbox names its version on the root window once it has read its setup;
# one that has not after a few seconds is started again.
for attempt in 1 2 3; do
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _OB_VERSION 2>/dev/null | grep -q '"' && break 2
    sleep 0.1
  done
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  wm=
done
[[ -n $wm ]] || { echo "the window manager did not start" >&2; exit 1; }
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$@"
