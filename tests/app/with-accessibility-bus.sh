#!/bin/bash
# Runs a command as a screen reader's session has it: a D-Bus session bus of
# its own with the accessibility bus on it, Qt's bridge to that bus switched
# on, and an X server with a window manager (with-window-manager.sh). Qt
# reports accessibility events only while such a bridge is active.
set -euo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session "$launcher"; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing (Debian: dbus-daemon, at-spi2-core)" >&2
    exit 1
  }
done
if [[ ${1-} != --on-own-bus ]]; then
  exec dbus-run-session -- "$0" --on-own-bus "$@"
fi
shift
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait 2>/dev/null' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$(dirname "$0")/with-window-manager.sh" "$@"
