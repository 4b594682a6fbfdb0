#pragma once
// Extended-precision multiplication and division done in integer arithmetic:
// a 64-bit significand, rounding to nearest with ties to even, exactly as the
// x87 rounds them. Used where the operands and result are known to stay in the
// normal range, so there is no overflow, underflow or denormal to model; there
// the result cannot depend on the caller's control word and no x87 flag is
// touched (clearing x87 flags costs more than the arithmetic itself).
#include <cstdint>

#include "numtext/extended.h"
#include "numtext/powers_of_ten.h"

namespace numtext::detail {

// significand times two to the power exponent; significand has its top bit set.
struct SoftExtended {
  std::uint64_t significand;
  int exponent;
};

constexpr SoftExtended SoftFromBits(ExtendedBits bits) noexcept {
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

inline SoftExtended SoftDivide(SoftExtended a, SoftExtended b) noexcept {
  // Dividend a.significand * 2^64 (or 2^63 when a >= b) keeps the quotient in
  // [2^63, 2^64), one 128-by-64-bit division.
  const std::uint64_t atLeast = a.significand >= b.significand ? 1 : 0;
  const std::uint64_t high = a.significand >> atLeast;
  const std::uint64_t low = (a.significand << 63) & (0 - atLeast);
  int exponent = a.exponent - b.exponent - 64 + static_cast<int>(atLeast);
  std::uint64_t quotient, remainder;
  asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(b.significand) : "cc");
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

// ceil(2^191 / d) for a normalised d above 2^63: the 128-bit reciprocal that
// SoftDivideByReciprocal multiplies by.
constexpr unsigned __int128 WideReciprocalOf(std::uint64_t d) noexcept {
  const unsigned __int128 top = static_cast<unsigned __int128>(1) << 127;
  const std::uint64_t high = static_cast<std::uint64_t>(top / d);
  const unsigned __int128 rest = (top % d) << 64;
  const std::uint64_t low = static_cast<std::uint64_t>(rest / d);
  return ((static_cast<unsigned __int128>(high) << 64) | low) + (rest % d != 0 ? 1 : 0);
}

// a / b as SoftDivide gives it, by multiplying with reciprocal =
// WideReciprocalOf(b.significand) instead of dividing: a division keeps the
// divider busy for many cycles, which a second thread on the core shares.
// The product lies above the exact quotient by less than twice a's
// significand in its last place; where that could change the rounding (the
// quotient exact, a tie, or just beside either) it divides after all.
[[gnu::always_inline]] inline SoftExtended SoftDivideByReciprocal(SoftExtended a, SoftExtended b,
                                                                  unsigned __int128 reciprocal) noexcept {
  // The product's upper 128 of 192 bits; the lowest 64 only carry into them.
  const unsigned __int128 significand = a.significand;
  const auto carried = static_cast<std::uint64_t>((significand * static_cast<std::uint64_t>(reciprocal)) >> 64);
  const unsigned __int128 product = significand * static_cast<std::uint64_t>(reciprocal >> 64) + carried;
  // The product lies in [2^190, 2^192): at most one bit to normalise.
  const unsigned normalise = 1 - static_cast<unsigned>(product >> 127);
  const unsigned __int128 normalised = product << normalise;
  std::uint64_t top = static_cast<std::uint64_t>(normalised >> 64);
  const std::uint64_t below = static_cast<std::uint64_t>(normalised);
  // The 128 bits below the kept 64 are at most 2^65 past zero or past one
  // half; in the upper 64 of them, that leaves the lowest bit only.
  if ((below & ~((std::uint64_t{1} << 63) | 1)) == 0) [[unlikely]]
    return SoftDivide(a, b);
  int exponent = a.exponent - b.exponent - 63 - static_cast<int>(normalise);
  top += below >> 63;
  if (top == 0) {
    top = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {top, exponent};
}

template <std::size_t N>
struct WideReciprocals {
  unsigned __int128 value[N];
};

// Each power's reciprocal; none for the factor one, which is never divided by.
template <std::size_t N>
constexpr WideReciprocals<N> WideReciprocalsOf(const ExtendedBits (&powers)[N]) noexcept {
  WideReciprocals<N> reciprocals{};
  for (std::size_t i = 0; i < N; ++i)
    if (powers[i].significand != std::uint64_t{1} << 63) reciprocals.value[i] = WideReciprocalOf(powers[i].significand);
  return reciprocals;
}

inline constexpr auto kWideReciprocalsLow = WideReciprocalsOf(kPowersLow);
inline constexpr auto kWideReciprocalsMid = WideReciprocalsOf(kPowersMid);
inline constexpr auto kWideReciprocalsHigh = WideReciprocalsOf(kPowersHigh);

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
    if (steps.low != 0)
      x = SoftDivideByReciprocal(x, SoftFromBits(kPowersLow[steps.low]), kWideReciprocalsLow.value[steps.low]);
    if (steps.mid != 0)
      x = SoftDivideByReciprocal(x, SoftFromBits(kPowersMid[steps.mid]), kWideReciprocalsMid.value[steps.mid]);
    if (steps.high != 0)
      x = SoftDivideByReciprocal(x, SoftFromBits(kPowersHigh[steps.high]), kWideReciprocalsHigh.value[steps.high]);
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
