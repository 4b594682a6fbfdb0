#!/bin/bash
# A manual page renders without a warning, as lintian renders it too, gives a
# whatis entry from its NAME section, and documents the options the program's
# --help lists, no more and no fewer.
#   manual_test.sh <page> <program>
set -euo pipefail
page=$1
program=$2
source "$(dirname "$0")/options_of_help.sh"
export LC_ALL=C.UTF-8
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $page"
[[ -z $warnings ]] || fail "groff warns about $page:
$warnings"
# lintian's own rendering, which also complains about lines it cannot break.
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man failed on $page"
[[ -z $warnings ]] || fail "man warns about $page:
$warnings"
lexgrog "$page" >/dev/null || fail "lexgrog finds no whatis entry in $page's NAME section"

# ASCII, so that \- comes out as the hyphen the options are typed with, and
# lines too long to break, so that no option is hyphenated.
documented=$(groff -man -Tascii -P-cbou -rLL=1000n "$page" | options_in_text)
listed=$(options_of_help "$program")
if [[ $documented != "$listed" ]]; then
  fail "the page and $program --help name different options (< only in --help, > only in the page):
$(diff <(echo "$listed") <(echo "$documented") | grep '^[<>]')"
fi
((failed == 0)) && echo "$page: renders cleanly, documents $(wc -l <<<"$listed") options: $(echo $listed)"
exit $failed
