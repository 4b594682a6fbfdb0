#pragma once
// Extended-precision multiplication and division in integer arithmetic: a
// 64-bit significand, rounding to nearest with ties to even, exactly as the
// x87 rounds them. The exponent here is an unbounded int, so these are the
// x87's results wherever they stay in the normal range; rounding.h takes the
// ends of the range, denormals and overflow.
#include <bit>
#include <cassert>
#include <cstdint>

#include "numtext/extended.h"
#include "powers_of_ten.h"
#include "wide.h"

namespace numtext::detail {

// significand times two to the power exponent; significand has its top bit set.
struct SoftExtended {
  std::uint64_t significand;
  int exponent;
};

// A significand's last bit weighs 2^(field - kFieldToExponent).
constexpr int kFieldToExponent = kExponentBias + 63;
// The binary exponents of the leading bit of the normal values, fields 1 to
// kMaxFiniteExponentField: 2^-16382 up to 2^16383.
constexpr int kLowestNormalExponent = 1 - kExponentBias;
constexpr int kHighestNormalExponent = static_cast<int>(kMaxFiniteExponentField) - kExponentBias;

// For a normal encoding (Classify gives kNormal).
constexpr SoftExtended SoftFromBits(Extended bits) noexcept {
  return {bits.significand, static_cast<int>(bits.exponentField()) - kFieldToExponent};
}

// For a value in the normal range.
inline Extended SoftToBits(SoftExtended value, bool negative) noexcept {
  assert(value.exponent + kFieldToExponent >= 1 &&
         value.exponent + kFieldToExponent <= static_cast<int>(kMaxFiniteExponentField));
  return Extended::FromParts(negative, static_cast<unsigned>(value.exponent + kFieldToExponent), value.significand);
}

// A nonzero integer, exactly.
constexpr SoftExtended SoftFromInteger(std::uint64_t value) noexcept {
  assert(value != 0);
  const int shift = std::countl_zero(value);
  return {value << shift, -shift};
}

// The rounding decisions below depend on the data, so they are written as
// arithmetic rather than branches that would be mispredicted half the time.

[[gnu::always_inline]] inline SoftExtended SoftMultiply(SoftExtended a, SoftExtended b) noexcept {
  const Uint128 product = MultiplyFull(a.significand, b.significand);
  // Both in [2^63, 2^64): at most one bit to normalise.
  const unsigned normalise = 1 - static_cast<unsigned>(product.high >> 63);
  const std::uint64_t high = (product.high << normalise) | ((product.low >> 63) & normalise);
  const std::uint64_t low = product.low << normalise;
  int exponent = a.exponent + b.exponent + 64 - static_cast<int>(normalise);
  // Adding just under half (exactly half when high is odd) carries out of low
  // exactly when the dropped bits round up, ties to even.
  const std::uint64_t halfOrJustUnder = (std::uint64_t{1} << 63) - 1 + (high & 1);
  std::uint64_t rounded = high + CarryOfSum(low, halfOrJustUnder);
  if (rounded == 0) {  // carried out of all ones
    rounded = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {rounded, exponent};
}

// The quotient's first 64 significant bits, and the remainder of a.significand
// * 2^(64 - atLeast) divided by b.significand that goes with them.
struct WideQuotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
  int exponent;
};

constexpr WideQuotient DivideSignificands(SoftExtended a, SoftExtended b) noexcept {
  // Dividend a.significand * 2^64 (or 2^63 when a >= b) keeps the quotient in
  // [2^63, 2^64), one 128-by-64-bit division.
  const std::uint64_t atLeast = a.significand >= b.significand ? 1 : 0;
  const std::uint64_t high = a.significand >> atLeast;
  const std::uint64_t low = (a.significand << 63) & (0 - atLeast);
  std::uint64_t remainder = 0;
  const std::uint64_t quotient = DivideWide(high, low, b.significand, remainder);
  return {quotient, remainder, a.exponent - b.exponent - 64 + static_cast<int>(atLeast)};
}

inline SoftExtended SoftDivide(SoftExtended a, SoftExtended b) noexcept {
  const WideQuotient q = DivideSignificands(a, b);
  // Round by comparing the remainder with half the divisor, without overflow.
  const std::uint64_t rest = b.significand - q.remainder;
  const std::uint64_t up =
      static_cast<std::uint64_t>(q.remainder > rest) | (static_cast<std::uint64_t>(q.remainder == rest) & q.quotient);
  std::uint64_t quotient = q.quotient + (up & 1);
  int exponent = q.exponent;
  if (quotient == 0) {
    quotient = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {quotient, exponent};
}

// ceil(2^191 / d) for a normalised d above 2^63: the 128-bit reciprocal that
// SoftDivideByReciprocal multiplies by. 2^191 / d lies in (2^127, 2^128).
constexpr Uint128 WideReciprocalOf(std::uint64_t d) noexcept {
  assert(d > std::uint64_t{1} << 63);
  std::uint64_t rest = 0;
  const std::uint64_t high = DividePortably(std::uint64_t{1} << 63, 0, d, rest);
  std::uint64_t last = 0;
  const std::uint64_t low = DividePortably(rest, 0, d, last);
  return Add(Uint128{high, low}, last != 0 ? 1u : 0u);
}

// a / b as SoftDivide gives it, by multiplying with reciprocal =
// WideReciprocalOf(b.significand) instead of dividing: a division keeps the
// divider busy for many cycles, which a second thread on the core shares.
// The product lies above the exact quotient by less than twice a's
// significand in its last place; where that could change the rounding (the
// quotient exact, a tie, or just beside either) it divides after all.
[[gnu::always_inline]] inline SoftExtended SoftDivideByReciprocal(SoftExtended a, SoftExtended b,
                                                                  Uint128 reciprocal) noexcept {
  // The product's upper 128 of 192 bits; the lowest 64 only carry into them.
  const std::uint64_t carried = MultiplyFull(a.significand, reciprocal.low).high;
  const Uint128 product = Add(MultiplyFull(a.significand, reciprocal.high), carried);
  // The product lies in [2^190, 2^192): at most one bit to normalise.
  const unsigned normalise = 1 - static_cast<unsigned>(product.high >> 63);
  std::uint64_t top = (product.high << normalise) | ((product.low >> 63) & normalise);
  const std::uint64_t below = product.low << normalise;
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

// A table power taken apart once, with the reciprocal that division by it
// multiplies by (none for the factor one, which is never divided by).
struct ScaleStep {
  SoftExtended power;
  Uint128 reciprocal;
};

template <std::size_t N>
struct ScaleSteps {
  ScaleStep step[N];
};

template <std::size_t N>
constexpr ScaleSteps<N> DecodedSteps(const Extended (&powers)[N]) noexcept {
  ScaleSteps<N> steps{};
  for (std::size_t i = 0; i < N; ++i) {
    steps.step[i].power = SoftFromBits(powers[i]);
    if (powers[i].significand != std::uint64_t{1} << 63)
      steps.step[i].reciprocal = WideReciprocalOf(powers[i].significand);
  }
  return steps;
}

inline constexpr auto kLowSteps = DecodedSteps(kPowersLow);
inline constexpr auto kMidSteps = DecodedSteps(kPowersMid);
inline constexpr auto kHighSteps = DecodedSteps(kPowersHigh);

// The steps of StepsOf in integers; valid while every step stays in the
// normal range.
[[gnu::always_inline]] inline SoftExtended SoftScaleByPowerOfTen(SoftExtended x, int n) noexcept {
  if (n == 0) return x;
  const PowerSteps steps = StepsOf(n);
  if (n > 0) {
    if (steps.low != 0) x = SoftMultiply(x, kLowSteps.step[steps.low].power);
    if (steps.mid != 0) x = SoftMultiply(x, kMidSteps.step[steps.mid].power);
    if (steps.high != 0) x = SoftMultiply(x, kHighSteps.step[steps.high].power);
  } else {
    const auto divide = [&x](const ScaleStep& step) { x = SoftDivideByReciprocal(x, step.power, step.reciprocal); };
    if (steps.low != 0) divide(kLowSteps.step[steps.low]);
    if (steps.mid != 0) divide(kMidSteps.step[steps.mid]);
    if (steps.high != 0) divide(kHighSteps.step[steps.high]);
  }
  return x;
}

// Rounds to an integer, ties to even; the value must be below 2^63.
inline std::int64_t SoftRoundToInteger(SoftExtended value) noexcept {
  assert(value.exponent < 0);
  // Never taken, and kept: GCC lays out the general form's scaling in fewer
  // instructions with it (about 12 a value, counted).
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
