#!/bin/bash
# vexo-cli's bash completion, run as bash runs it on a TAB: bash-completion's
# framework, then the file as installed. Each row gives the words of the line
# as bash splits them (COMP_WORDBREAKS splits at "="), the last being the one
# completed, and the candidates expected.
#   completion_test.sh <completion file> <vexo-cli>
set -uo pipefail
completion=$1
program=$2
source "$(dirname "$0")/options_of_help.sh"
framework=/usr/share/bash-completion/bash_completion
[[ -f $framework ]] || { echo "FAIL: $framework is missing (Debian: bash-completion)" >&2; exit 1; }
# The framework expects an interactive shell's settings.
set +eu
source "$framework"
source "$completion"
registration=$(complete -p vexo-cli) || { echo "FAIL: $completion registers no completion for vexo-cli" >&2; exit 1; }
function=$(sed -nE 's/.*-F ([^ ]+).*/\1/p' <<<"$registration")

candidates() {  # words of the line...
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  # The typed line: no blank on either side of an "=".
  local word previous=
  COMP_LINE=
  for word in "$@"; do
    [[ -n $COMP_LINE && $word != = && $previous != = ]] && COMP_LINE+=" "
    COMP_LINE+=$word
    previous=$word
  done
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" vexo-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd' '
}

every_option=$({ options_of_help "$program"; echo --; } | sort | paste -sd' ')
failed=0
row() {  # label expected words...
  local label=$1 expected=$2 got
  shift 2
  got=$(candidates "$@")
  if [[ $got != "$expected" ]]; then
    echo "FAIL: $label: '$*' completes to '$got', expected '$expected'" >&2
    failed=1
  fi
}
row "a dash offers exactly the options --help lists, and --" "$every_option" vexo-cli -
row "an option's start completes it" "--separator" vexo-cli --s
row "options after a text" "--version" vexo-cli 1.5 --bits --v
row "the separator's value after a space" ", ." vexo-cli --separator ""
row "the separator's value after =" ", ." vexo-cli --separator =
row "a separator typed stays" "," vexo-cli --separator = ,
row "the notations after --input" "bits bytes-be bytes-le decimal hexfloat" vexo-cli --input ""
row "a notation's start after --input=" "bytes-be bytes-le" vexo-cli --input = by
row "the layouts after --binary" "be10 le10 le12 le16" vexo-cli --binary ""
row "a layout's start after --binary=" "le10 le12 le16" vexo-cli --binary = l
jobs=$({ echo 0; seq 1 "$(nproc)"; } | sort | paste -sd' ')
row "the number of threads after -j" "$jobs" vexo-cli -j ""
row "the number of threads after --jobs=" "$jobs" vexo-cli --jobs = ""
row "a number of threads typed stays" "0" vexo-cli --jobs 0
row "no other option takes a value" "" vexo-cli --bits =
row "nor does --hexfloat" "" vexo-cli --hexfloat =
row "texts have no completion, nor do files" "" vexo-cli 1.5 ""
row "after -- every word is a text" "" vexo-cli -- -
((failed == 0)) && echo "completion: all rows pass; a dash offers: $every_option"
exit $failed
