# shellcheck shell=bash disable=SC2154  # corpus, records, record_bits and native_cli: native-corpus.sh's
# Sourced after native-corpus.sh by check-cross-builds.sh and
# check-windows-build.sh: runs another build's vexo-cli over the corpus, or
# the records, and requires the native one's bytes. Failures are added to the
# array failures, which the script declares.
lines=$(wc -l < "$corpus")
outputs=$(dirname "$corpus")

record_count=$(($(stat -c %s "$records") / 10))

# The two inputs compared, each a function of the output file and the
# command: the corpus's lines with every field, with a separator, and the
# records with the fields that do not take one.
corpus_run() {  # output-file separator command...
  local out=$1 separator=$2
  shift 2
  checked_run "$out" "$lines" "$@" --bits --hexfloat --exact --separator "$separator" < "$corpus"
}
records_run() {  # output-file command...
  local out=$1
  shift
  checked_run "$out" "$record_count" "$@" --binary le10 --bits --hexfloat < "$records"
}

# vexo-cli exits 1 when a line was rejected, as some are; anything else (a
# crash, an emulator failure, a partial record) or a missing line is a
# failure.
checked_run() {  # output-file line-count command...
  local out=$1 count=$2 status=0
  shift 2
  "$@" > "$out" || status=$?
  if ((status > 1)); then
    echo "exit status $status from: $*" >&2
    return 1
  fi
  if [[ $(wc -l < "$out") != "$count" ]]; then
    echo "$(wc -l < "$out") output lines for $count inputs from: $*" >&2
    return 1
  fi
}

# The first lines that differ: line number, input, native output, other
# output, and around the first differing byte, since plain forms run long.
first_differences() {  # input-lines native-file other-file label
  awk 'BEGIN {
    while ((getline input < ARGV[1]) > 0) {
      getline native < ARGV[2]; getline other < ARGV[3]; ++n
      if (native != other) {
        for (at = 1; substr(native, at, 1) == substr(other, at, 1); ++at) {}
        printf "line %d\n  input:  %s\n  native: %s\n  %s: %s\n", n, input, native, ARGV[4], other
        printf "  from byte %d: native %s, %s %s\n", at, substr(native, at, 40), ARGV[4], substr(other, at, 40)
        if (++shown == 5) exit
      }
    }
  }' "$1" "$2" "$3" "$4" | cut -c1-300
}

# Runs a vexo-cli over the corpus, or the records, and requires the native
# default's bytes.
matches_native() {  # label output-file separator|records command...
  local label=$1 out=$2 input=$3 native what
  shift 3
  if [[ $input == records ]]; then
    native=$outputs/native-records.out what="$record_count records"
    records_run "$out" "$@" || { failures+=("$label: vexo-cli did not run through the records"); return; }
  else
    native=$outputs/native$input.out what="$lines lines, separator '$input'"
    corpus_run "$out" "$input" "$@" ||
      { failures+=("$label: vexo-cli did not run through the corpus (separator $input)"); return; }
  fi
  if ! cmp "$native" "$out"; then
    first_differences "$([[ $input == records ]] && echo "$record_bits" || echo "$corpus")" "$native" "$out" "$label"
    failures+=("$label: vexo-cli output differs from the native default's ($what)")
  else
    echo "$label: $what, output identical to the native default's"
    rm -f "$out"  # half a gigabyte with the exact values; kept only when it differs
  fi
}

# The native vexo-cli's outputs that the others must match: on the corpus
# with each separator, and on the records. Made again only when the program,
# the corpus or the records are newer; a run cut short leaves none behind.
make_native_outputs() {
  local separator out
  for separator in '.' ','; do
    out=$outputs/native$separator.out
    if [[ ! $out -nt $native_cli || ! $out -nt $corpus ]]; then
      corpus_run "$out.part" "$separator" "$native_cli"
      mv "$out.part" "$out"
    fi
  done
  out=$outputs/native-records.out
  if [[ ! $out -nt $native_cli || ! $out -nt $records ]]; then
    records_run "$out.part" "$native_cli"
    mv "$out.part" "$out"
  fi
}
