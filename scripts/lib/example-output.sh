# Sourced by check-install.sh, check-packages.sh and check-windows-build.sh:
# what examples/ must print for its inputs, however it was built against
# numtext.
#
# Bits worked out apart from the library: 0.000015 parses as 15 / 10^6, one
# rounding of exact operands, so it is the nearest value, 1.5E-5 * 2^80 =
# FBA8826AA8EB4634.59 rounded up, exponent field 3FFFh - 17;
# -123456789012345678 fits the 64-bit significand exactly (field 3FFFh + 56).
example_inputs=(0.000015 -123456789012345678 1.5x)
example_expected="0.000015
  general 1.5E-5
  plain   0.000015
  bits    3FEEFBA8826AA8EB4635
-123456789012345678
  general -1.23456789012346E17
  plain   -123456789012346000
  bits    C037DB4DA5D31879A700
1.5x
  error   '1.5x' is not a valid floating point value"

# check_example <program> [<emulator> ...]: runs the program, in the emulator
# if one is given, on the inputs, without LD_LIBRARY_PATH so that it loads
# what it would load for a user. On a wrong exit status or text it says what
# is wrong on standard error and returns 1.
check_example() {
  local program=$1 out status=0
  shift
  out=$(env -u LD_LIBRARY_PATH "$@" "$program" "${example_inputs[@]}") || status=$?
  if [[ $status != 1 ]]; then
    echo "$program exited with $status, expected 1 (one text is rejected)" >&2
    return 1
  fi
  if [[ "$out" != "$example_expected" ]]; then
    diff -u <(echo "$example_expected") <(echo "$out") >&2 || true
    echo "$program printed the wrong text (diff above: - expected, + printed)" >&2
    return 1
  fi
}
