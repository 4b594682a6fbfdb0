# Sourced: a virtual X server with a window manager that frames windows, for
# the screenshot, the window tests that need a real window manager and the
# window start benchmark.
#
#   start_x_session WIDTHxHEIGHT   starts Xvfb and openbox, returns once both
#                                  are ready; exports DISPLAY, and unsets what
#                                  would send Qt elsewhere than that display
#   stop_x_session                 stops both (call it from an EXIT trap)
#
# Needs Xvfb, openbox and xprop (xvfb, openbox, x11-utils).

x_session_dir=
x_session_xvfb=
x_session_wm=

x_session_fail() {
  echo "x-session: $*" >&2
  return 1
}

start_x_session() {
  local size=$1 tool attempt
  for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || x_session_fail "$tool is missing (scripts/setup-debian.sh installs it)" || return
  done
  x_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/vexo-x-session.XXXXXX")

  # Xvfb picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$x_session_dir/display" 2>"$x_session_dir/xvfb.log" &
  x_session_xvfb=$!
  for _ in $(seq 100); do
    [[ -s $x_session_dir/display ]] && break
    sleep 0.1
  done
  if [[ ! -s $x_session_dir/display ]]; then
    cat "$x_session_dir/xvfb.log" >&2
    x_session_fail "Xvfb did not start"
    return
  fi
  DISPLAY=":$(head -n 1 "$x_session_dir/display")"
  export DISPLAY

  # Openbox names its version on the root window once it has read its setup
  # and manages windows. On a busy machine one now and then never gets there:
  # after a few seconds it is started again.
  for attempt in 1 2 3; do
    openbox --sm-disable >"$x_session_dir/openbox.log" 2>&1 &
    x_session_wm=$!
    for _ in $(seq 50); do
      xprop -root _OB_VERSION 2>/dev/null | grep -q '"' && break 2
      sleep 0.1
    done
    kill "$x_session_wm" 2>/dev/null || true
    wait "$x_session_wm" 2>/dev/null || true
    x_session_wm=
  done
  if [[ -z $x_session_wm ]]; then
    cat "$x_session_dir/openbox.log" >&2
    x_session_fail "the window manager did not start (tried $attempt times)"
    return
  fi
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

stop_x_session() {
  local pid
  for pid in "$x_session_wm" "$x_session_xvfb"; do
    [[ -n $pid ]] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  x_session_wm=''
  x_session_xvfb=''
  [[ -z $x_session_dir ]] || rm -rf "$x_session_dir"
  x_session_dir=
}
