#!/bin/bash
# The desktop entry and the AppStream file pass their validators without a
# warning (pedantic notes aside), offline.
#   desktop_metadata_test.sh <desktop entry> <metainfo file>
set -uo pipefail
failed=0
out=$(desktop-file-validate "$1" 2>&1)
if [[ $? != 0 || -n $out ]]; then
  echo "FAIL: desktop-file-validate $1:" >&2
  echo "$out" >&2
  failed=1
fi
out=$(appstreamcli validate --no-net "$2" 2>&1)
if [[ $? != 0 ]] || grep -qE '^[EWI]: ' <<<"$out"; then
  echo "FAIL: appstreamcli validate --no-net $2:" >&2
  echo "$out" >&2
  failed=1
fi
((failed == 0)) && echo "desktop entry and AppStream file valid"
exit $failed
