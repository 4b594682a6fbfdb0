#pragma once
// Extended-precision multiplication and division done in integer arithmetic:
// a 64-bit significand, rounding to nearest with ties to even, exactly as the
// x87 rounds them. Used where the operands and result are known to stay in the
// normal range, so there is no overflow, underflow or denormal to model; there
// the result cannot depend on the caller's control word and no x87 flag is
// touched (clearing x87 flags costs more than the arithmetic itself).
#include <cstddef>
#include <cstdint>

#include "numtext/extended.h"
#include "numtext/powers_of_ten.h"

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

// The rounding decisions below depend on the data, so they are written as
// arithmetic rather than branches that would be mispredicted half the time.

[[gnu::always_inline]] inline SoftExtended SoftMultiply(SoftExtended a, SoftExtended b) noexcept {
  const unsigned __int128 product = static_cast<unsigned __int128>(a.significand) * b.significand;
  std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(product);
  // Both in [2^63, 2^64): at most one bit to normalise.
  const unsigned normalise = 1 - static_cast<unsigned>(high >> 63);
  high = (high << normalise) | ((low >> 63) & normalise);
  low <<= normalise;
  int exponent = a.exponent + b.exponent + 64 - static_cast<int>(normalise);
  // Adding just under half (exactly half when high is odd) carries out of low
  // exactly when the dropped bits round up, ties to even.
  std::uint64_t ignored;
  const bool up = __builtin_add_overflow(low, (std::uint64_t{1} << 63) - 1 + (high & 1), &ignored);
  high += up;
  if (high == 0) {  // carried out of all ones
    high = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {high, exponent};
}

// floor((2^128 - 1) / d) - 2^64 for a normalised d: the reciprocal that
// division by d multiplies by (Moeller and Granlund, division by invariant
// integers); dropping the top bit of the 65-bit quotient subtracts the 2^64.
constexpr std::uint64_t ReciprocalOf(std::uint64_t d) noexcept {
  return static_cast<std::uint64_t>(~static_cast<unsigned __int128>(0) / d);
}

// (high * 2^64 + low) / d and its remainder for high < d, with two
// multiplications in place of a division instruction, which takes several
// times as long.
inline std::uint64_t DivideByReciprocal(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                        std::uint64_t reciprocal, std::uint64_t& remainder) noexcept {
  const unsigned __int128 estimate =
      static_cast<unsigned __int128>(reciprocal) * high + ((static_cast<unsigned __int128>(high) << 64) | low);
  std::uint64_t quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
  const std::uint64_t fraction = static_cast<std::uint64_t>(estimate);
  remainder = low - quotient * d;
  // One too large about half the time; one too small very rarely.
  const std::uint64_t over = 0 - static_cast<std::uint64_t>(remainder > fraction);
  quotient += over;
  remainder += d & over;
  if (remainder >= d) [[unlikely]] {
    ++quotient;
    remainder -= d;
  }
  return quotient;
}

// a / b; reciprocal is ReciprocalOf(b.significand).
[[gnu::always_inline]] inline SoftExtended SoftDivide(SoftExtended a, SoftExtended b,
                                                      std::uint64_t reciprocal) noexcept {
  // Dividend a.significand * 2^64 (or 2^63 when a >= b) keeps the quotient in
  // [2^63, 2^64).
  const std::uint64_t atLeast = a.significand >= b.significand ? 1 : 0;
  const std::uint64_t high = a.significand >> atLeast;
  const std::uint64_t low = (a.significand << 63) & (0 - atLeast);
  int exponent = a.exponent - b.exponent - 64 + static_cast<int>(atLeast);
  std::uint64_t remainder;
  std::uint64_t quotient = DivideByReciprocal(high, low, b.significand, reciprocal, remainder);
  // Round by comparing the remainder with half the divisor, without overflow.
  const std::uint64_t rest = b.significand - remainder;
  const std::uint64_t up =
      static_cast<std::uint64_t>(remainder > rest) | (static_cast<std::uint64_t>(remainder == rest) & quotient);
  quotient += up & 1;
  if (quotient == 0) {
    quotient = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {quotient, exponent};
}

inline SoftExtended SoftDivide(SoftExtended a, SoftExtended b) noexcept {
  return SoftDivide(a, b, ReciprocalOf(b.significand));
}

template <std::size_t N>
struct Reciprocals {
  std::uint64_t value[N];
};

template <std::size_t N>
constexpr Reciprocals<N> ReciprocalsOf(const ExtendedBits (&powers)[N]) noexcept {
  Reciprocals<N> table{};
  for (std::size_t i = 0; i < N; ++i) table.value[i] = ReciprocalOf(powers[i].significand);
  return table;
}

inline constexpr auto kReciprocalsLow = ReciprocalsOf(kPowersLow);
inline constexpr auto kReciprocalsMid = ReciprocalsOf(kPowersMid);
inline constexpr auto kReciprocalsHigh = ReciprocalsOf(kPowersHigh);

// The tables' powers of ten, scaled in the same steps and order as
// ScaleByPowerOfTen; valid while every step stays in the normal range.
[[gnu::always_inline]] inline SoftExtended SoftScaleByPowerOfTen(SoftExtended x, int n) noexcept {
  if (n == 0) return x;
  const PowerSteps steps = StepsOf(n);
  if (n > 0) {
    if (steps.low != 0) x = SoftMultiply(x, SoftFromBits(kPowersLow[steps.low]));
    if (steps.mid != 0) x = SoftMultiply(x, SoftFromBits(kPowersMid[steps.mid]));
    if (steps.high != 0) x = SoftMultiply(x, SoftFromBits(kPowersHigh[steps.high]));
  } else {
    if (steps.low != 0) x = SoftDivide(x, SoftFromBits(kPowersLow[steps.low]), kReciprocalsLow.value[steps.low]);
    if (steps.mid != 0) x = SoftDivide(x, SoftFromBits(kPowersMid[steps.mid]), kReciprocalsMid.value[steps.mid]);
    if (steps.high != 0)
      x = SoftDivide(x, SoftFromBits(kPowersHigh[steps.high]), kReciprocalsHigh.value[steps.high]);
  }
  return x;
}

// Rounds to an integer, ties to even; the value must be below 2^63.
inline std::int64_t SoftRoundToInteger(SoftExtended value) noexcept {
  if (value.exponent >= 0) return static_cast<std::int64_t>(value.significand << value.exponent);
  if (value.exponent <= -64) return value.exponent == -64 && value.significand > (std::uint64_t{1} << 63) ? 1 : 0;
  const int shift = -value.exponent;
  const std::uint64_t whole = value.significand >> shift;
  const std::uint64_t fraction = value.significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t up =
      static_cast<std::uint64_t>(fraction > half) | (static_cast<std::uint64_t>(fraction == half) & whole);
  return static_cast<std::int64_t>(whole + (up & 1));
}

}  // namespace numtext::detail
