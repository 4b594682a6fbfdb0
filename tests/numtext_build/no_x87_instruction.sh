#!/bin/bash
# Fails when the library's machine code holds any x87 instruction, naming the
# object, the function and the instruction.   no_x87_instruction.sh OBJDUMP LIBRARY
# x87 mnemonics are the x86 ones that start with "f" (fld, fstp, fmul, fild,
# fxch, fldcw, fnstcw, ...; the few others, fxsave and fxrstor, save x87 state
# and are as unwelcome), and wait, which waits for the x87.
set -euo pipefail
objdump=$1 library=$2
disassembly=$("$objdump" -d -C --no-show-raw-insn "$library")
# A disassembly with nothing in it would pass the check for nothing.
grep -qE $'^ *[0-9a-f]+:\t' <<<"$disassembly" || { echo "$objdump found no instruction in $library"; exit 1; }
report=$(awk -F'\t' '
  /^In archive / { next }
  /file format/ { object = $0; sub(/:.*/, "", object); next }
  /^[0-9a-f]+ <.*>:$/ { function_name = $0; sub(/^[0-9a-f]+ </, "", function_name); sub(/>:$/, "", function_name); next }
  NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
    n = split($2, word, " ")
    # Prefixes come before the mnemonic: "rep stos", "lock cmpxchg", "cs nopw".
    for (i = 1; i <= n && word[i] ~ /^(rep|repz|repnz|repe|repne|lock|notrack|bnd|data16|addr32|[c-gs]s|rex(\..*)?)$/; ++i) {}
    if (word[i] ~ /^f/ || word[i] == "wait")
      printf "%s: %s: %s\n", object, function_name, $2
  }
' <<<"$disassembly")
if [[ -n $report ]]; then
  echo "$library holds x87 instructions (numtext must compute in integer arithmetic only):"
  head -n 40 <<<"$report"
  exit 1
fi
echo "$library: no x87 instruction"
