#pragma once
// Reads a number text as an exact decimal, so that two texts can be compared
// as numbers rather than as characters.
#include <string>
#include <string_view>

namespace fuzz {

// The value is digits times ten to the power exponent; digits has no leading
// and no trailing "0", and is empty (with exponent 0) for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  long long exponent = 0;

  bool operator==(const Decimal&) const = default;
  // The power of ten of the first digit: 1.5E7 has 7.
  long long Scientific() const { return exponent + static_cast<long long>(digits.size()) - 1; }
};

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// An optional "-", digits with at most one point, at least one digit, and an
// optional "E" with an optional "-" and 1 to 9 digits. False for anything else.
inline bool ReadDecimal(std::string_view text, char point, Decimal& out) {
  std::size_t i = 0;
  out = Decimal{};
  if (i < text.size() && text[i] == '-') {
    out.negative = true;
    ++i;
  }
  std::string all;
  long long fractionDigits = 0;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    if (IsDecimalDigit(text[i])) {
      all += text[i];
      if (seenPoint) ++fractionDigits;
    } else if (text[i] == point && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (all.empty()) return false;
  long long written = 0;
  if (i < text.size() && text[i] == 'E') {
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (negativeExponent) ++i;
    const std::size_t first = i;
    for (; i < text.size() && IsDecimalDigit(text[i]) && i - first < 9; ++i) written = written * 10 + (text[i] - '0');
    if (i == first) return false;
    if (negativeExponent) written = -written;
  }
  if (i != text.size()) return false;

  const std::size_t lead = all.find_first_not_of('0');
  if (lead == std::string::npos) return true;  // zero
  const std::size_t last = all.find_last_not_of('0');
  out.digits = all.substr(lead, last + 1 - lead);
  out.exponent = written - fractionDigits + static_cast<long long>(all.size() - 1 - last);
  return true;
}

}  // namespace fuzz
