#pragma once
// Extended-precision multiplication and division done in integer arithmetic:
// a 64-bit significand, rounding to nearest with ties to even, exactly as the
// x87 rounds them. Used where the operands and result are known to stay in the
// normal range, so there is no overflow, underflow or denormal to model; there
// the result cannot depend on the caller's control word and no x87 flag is
// touched (clearing x87 flags costs more than the arithmetic itself).
#include <cstdint>

#include "numtext/extended.h"

namespace numtext::detail {

// significand times two to the power exponent; significand has its top bit set.
struct SoftExtended {
  std::uint64_t significand;
  int exponent;
};

inline SoftExtended SoftFromBits(ExtendedBits bits) noexcept {
  return {bits.significand, static_cast<int>(bits.signExponent & 0x7FFF) - 16383 - 63};
}

inline ExtendedBits SoftToBits(SoftExtended value, bool negative) noexcept {
  return {value.significand,
          static_cast<std::uint16_t>((value.exponent + 16383 + 63) | (negative ? 0x8000 : 0))};
}

// A nonzero integer, exactly.
inline SoftExtended SoftFromInteger(std::uint64_t value) noexcept {
  const int shift = __builtin_clzll(value);
  return {value << shift, -shift};
}

inline SoftExtended SoftMultiply(SoftExtended a, SoftExtended b) noexcept {
  unsigned __int128 product = static_cast<unsigned __int128>(a.significand) * b.significand;
  int exponent = a.exponent + b.exponent + 64;
  if ((product >> 127) == 0) {  // both in [2^63, 2^64): at most one bit to normalise
    product <<= 1;
    --exponent;
  }
  std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
  const std::uint64_t low = static_cast<std::uint64_t>(product);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (low > kHalf || (low == kHalf && (high & 1) != 0)) {
    if (++high == 0) {
      high = kHalf;
      ++exponent;
    }
  }
  return {high, exponent};
}

inline SoftExtended SoftDivide(SoftExtended a, SoftExtended b) noexcept {
  // Dividend a.significand * 2^64 (or 2^63 when a >= b) keeps the quotient in
  // [2^63, 2^64), one 128-by-64-bit division.
  std::uint64_t high = a.significand, low = 0;
  int exponent = a.exponent - b.exponent - 64;
  if (a.significand >= b.significand) {
    low = a.significand << 63;
    high = a.significand >> 1;
    ++exponent;
  }
  std::uint64_t quotient, remainder;
  asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(b.significand) : "cc");
  // Round by comparing the remainder with half the divisor, without overflow.
  const std::uint64_t rest = b.significand - remainder;
  if (remainder > rest || (remainder == rest && (quotient & 1) != 0)) {
    if (++quotient == 0) {
      quotient = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {quotient, exponent};
}

// The tables' powers of ten, scaled in the same steps and order as
// ScaleByPowerOfTen; valid while every step stays in the normal range.
SoftExtended SoftScaleByPowerOfTen(SoftExtended x, int n) noexcept;

// Rounds to an integer, ties to even; the value must be below 2^63.
inline std::int64_t SoftRoundToInteger(SoftExtended value) noexcept {
  if (value.exponent >= 0) return static_cast<std::int64_t>(value.significand << value.exponent);
  if (value.exponent < -64) return 0;
  const int shift = -value.exponent;
  if (shift == 64) return value.significand > (std::uint64_t{1} << 63) ? 1 : 0;
  const std::uint64_t whole = value.significand >> shift;
  const std::uint64_t fraction = value.significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const bool up = fraction > half || (fraction == half && (whole & 1) != 0);
  return static_cast<std::int64_t>(whole + (up ? 1 : 0));
}

}  // namespace numtext::detail
