#!/bin/bash
# Runs a command on a fresh X server of its own, 1024x768, with a window
# manager that frames windows, then stops both.
set -euo pipefail
# shellcheck source=scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
trap stop_x_session EXIT
start_x_session 1024x768
"$@"
