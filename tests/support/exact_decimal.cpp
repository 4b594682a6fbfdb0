/*
 * Turns a number text into one normal form without floating point: it gathers the digits, notes
 * where the point stood, reads the exponent, then strips the outer zeros and corrects the exponent
 * to match.
 */
#include "exact_decimal.h"

namespace vexotest {

std::optional<ExactDecimal> ReadExactDecimal(std::string_view text, char point) {
  ExactDecimal result;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    result.negative = true;
    ++i;
  }
  std::string digits;
  digits.reserve(text.size());
  long pointPosition = -1;
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (text[i] == point && pointPosition < 0) {
      pointPosition = static_cast<long>(digits.size());
    } else if (text[i] >= '0' && text[i] <= '9') {
      digits += text[i];
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  long exponent = 0;
  if (i < text.size()) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && text[i] == '-') {
      negativeExponent = true;
      ++i;
    }
    // Nine digits at most keep the exponent within even a 32-bit long.
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Value = 0.digits x 10^(integer digit count + exponent).
  exponent += pointPosition < 0 ? static_cast<long>(digits.size()) : pointPosition;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return ExactDecimal{};
  const std::size_t last = digits.find_last_not_of('0');
  result.digits = digits.substr(first, last - first + 1);
  // Each leading zero dropped lowers the exponent by one: "0.0015" gives digits 00015 with one
  // before the point, so 1 - 3 = -2 and 0.15 x 10^-2.
  result.exponent = exponent - static_cast<long>(first);
  return result;
}

}  // namespace vexotest
