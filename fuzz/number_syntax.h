#pragma once
// A reading of the accepted number syntax of its own, step by step as the
// syntax is defined, with the figures the value checks need.
#include <cstdint>
#include <string_view>

namespace fuzz {

struct NumberSyntax {
  bool accepted = false;
  bool negative = false;
  // Mantissa digits from the first one other than "0" on, integer and
  // fraction alike, and their value while there are at most 19 of them.
  long long significantDigits = 0;
  std::uint64_t significantValue = 0;
  // The mantissa digits as an integer times ten to this power is the number.
  long long scale = 0;
};

inline NumberSyntax ReadNumberSyntax(std::string_view text, char separator) {
  NumberSyntax out;
  const std::size_t size = text.size();
  std::size_t i = 0;
  const auto digitAt = [&](std::size_t k) { return k < size && text[k] >= '0' && text[k] <= '9'; };
  const auto takeDigit = [&](char c) {
    if (out.significantDigits == 0 && c == '0') return;
    if (++out.significantDigits <= 19) out.significantValue = out.significantValue * 10 + (c - '0');
  };

  while (i < size && text[i] == ' ') ++i;
  if (i < size && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
  const std::size_t mantissaStart = i;
  while (digitAt(i)) takeDigit(text[i++]);
  long long fractionDigits = 0;
  if (i < size && text[i] == separator) {
    ++i;
    for (; digitAt(i); ++i, ++fractionDigits) takeDigit(text[i]);
  }
  if (i == mantissaStart) return out;

  long long exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // The digit that reaches 500 is the last one taken.
    while (digitAt(i) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < size && text[i] == ' ') ++i;
  out.accepted = i == size;
  out.scale = exponent - fractionDigits;
  return out;
}

}  // namespace fuzz
