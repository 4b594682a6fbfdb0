#pragma once
// Building, naming and showing extended values in tests, on any processor: by
// their bits, from a double (exactly), or as the value nearest to a decimal
// text (exact_extended.h).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "exact_extended.h"
#include "numtext/extended.h"

namespace vexotest {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// Written as the x87 shows them: sign with exponent field, then the significand.
constexpr numtext::Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
  return {significand, signExponent};
}

constexpr numtext::Extended kZero = Bits(0x0000, 0);
constexpr numtext::Extended kNegativeZero = Bits(0x8000, 0);
constexpr numtext::Extended kOne = Bits(0x3FFF, kLeadingBit);
constexpr numtext::Extended kSmallestDenormal = Bits(0x0000, 1);
constexpr numtext::Extended kLargestDenormal = Bits(0x0000, kLeadingBit - 1);
constexpr numtext::Extended kSmallestNormal = Bits(0x0001, kLeadingBit);
constexpr numtext::Extended kLargestFinite = Bits(0x7FFE, ~std::uint64_t{0});
constexpr numtext::Extended kInfinity = Bits(0x7FFF, kLeadingBit);
constexpr numtext::Extended kQuietNaN = Bits(0x7FFF, std::uint64_t{3} << 62);
// The x87's answer to an operand it refuses.
constexpr numtext::Extended kIndefinite = Bits(0xFFFF, std::uint64_t{3} << 62);

constexpr numtext::Extended Negated(numtext::Extended x) {
  return {x.significand, static_cast<std::uint16_t>(x.signExponent ^ 0x8000)};
}

// The neighbours of a finite value with its leading bit set (or a denormal),
// one unit in the last place away.
constexpr numtext::Extended NextAwayFromZero(numtext::Extended x) {
  if (x.significand == ~std::uint64_t{0}) return {kLeadingBit, static_cast<std::uint16_t>(x.signExponent + 1)};
  if (x.exponentField() == 0 && x.significand == kLeadingBit - 1) return {kLeadingBit, static_cast<std::uint16_t>(x.signExponent + 1)};
  return {x.significand + 1, x.signExponent};
}
constexpr numtext::Extended NextTowardZero(numtext::Extended x) {
  if (x.significand == kLeadingBit && x.exponentField() > 1)
    return {~std::uint64_t{0}, static_cast<std::uint16_t>(x.signExponent - 1)};
  if (x.significand == kLeadingBit && x.exponentField() == 1)
    return {kLeadingBit - 1, static_cast<std::uint16_t>(x.signExponent - 1)};
  return {x.significand - 1, x.signExponent};
}

// A double's value exactly, for values the tables write as numbers (1.5,
// -0.0, 1e15); every double is an extended value.
constexpr numtext::Extended FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
  const auto field = static_cast<unsigned>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    return {kLeadingBit | (fraction << 11), static_cast<std::uint16_t>(sign | 0x7FFF)};
  }
  if (field == 0) {
    if (fraction == 0) return {0, sign};
    // A double denormal, fraction * 2^-1074, is normal here.
    const int shift = std::countl_zero(fraction);
    return {fraction << shift, static_cast<std::uint16_t>(sign | (16383 + 63 - 1074 - shift))};
  }
  // (2^52 + fraction) * 2^(field - 1075): the exponents differ by 16383 - 1023.
  return {kLeadingBit | (fraction << 11), static_cast<std::uint16_t>(sign | (field + 16383 - 1023))};
}

// "SSSS MMMMMMMMMMMMMMMM": sign with exponent field, then the significand.
// Comparing these texts compares bits (negative zero included) and shows both
// sides readably when they differ.
inline std::string HexBits(numtext::Extended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X %016llX", static_cast<unsigned>(x.signExponent),
                static_cast<unsigned long long>(x.significand));
  return text;
}

}  // namespace vexotest

namespace numtext {
// GoogleTest's output for a value that differs.
inline void PrintTo(const Extended& x, std::ostream* os) { *os << vexotest::HexBits(x); }
}  // namespace numtext
