#pragma once
// Reads a number text as an exact decimal, with no floating point, so that two
// texts can be compared as numbers whatever their notation: the tests' and the
// fuzzers' one reading of the general and plain forms.
//   "-1.5E-5" -> -0.15 x 10^-4      "0.000015" -> 0.15 x 10^-4
//   "1500"    -> 0.15 x 10^4        "-0.0"     -> zero, without its sign
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vexotest {

// The number 0.digits x 10^exponent; digits has no leading or trailing "0".
// Zero is the empty digit string with exponent 0 and no sign.
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  long exponent = 0;

  // The power of ten of the first digit: 1.5E7 has 7.
  long Scientific() const { return exponent - 1; }

  bool operator==(const ExactDecimal&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ExactDecimal& d) {
  return os << (d.negative ? "-" : "") << "0." << (d.digits.empty() ? "0" : d.digits) << "e" << d.exponent;
}

// Accepts an optional "-", digits (at least one) with at most one point, and
// an optional "E" with an optional "-" and 1 to 9 digits. Anything else gives
// nothing.
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text, char point);

}  // namespace vexotest
