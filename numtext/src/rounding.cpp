/*
 * Turns exact products and quotients into extended values, using integers only. MultiplyRounded
 * and DivideRounded keep 64 bits below the significand, plus a sticky flag for what a division
 * leaves after those, and hand them to RoundToExtended, which settles denormals, carries and
 * overflow in one rounding. ScaleRounded chains these operations, unpacking a rounded result with
 * SoftFromFinite before the next factor is applied.
 */
#include "rounding.h"

#include <bit>
#include <cassert>

namespace numtext::detail {

Extended RoundToExtended(const UnroundedResult& value, bool negative) noexcept {
  assert((value.significand >> 63) != 0);
  std::uint64_t significand = value.significand;
  std::uint64_t rest = value.rest;
  bool sticky = value.sticky;
  int exponent = value.exponent;
  if (exponent < kLowestExponent) {
    // Below the normal range: the bits under the denormals' last place join
    // the fraction, the ones shifted out of rest only as sticky.
    const int shift = kLowestExponent - exponent;
    // At this distance rest becomes zero too, and sticky alone never rounds up, so the result is a
    // signed zero.
    if (shift >= 128) {
      sticky |= significand != 0 || rest != 0;
      significand = 0;
      rest = 0;
    } else {
      const Uint128 whole{significand, rest};
      const Uint128 kept = ShiftRight(whole, static_cast<unsigned>(shift));
      // The shift is 1 to 127 here, so this holds exactly the bits that fell off the low end.
      const Uint128 lost = ShiftLeft(whole, static_cast<unsigned>(128 - shift));
      sticky |= lost.high != 0 || lost.low != 0;
      significand = kept.high;
      rest = kept.low;
    }
    exponent = kLowestExponent;
  }
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  // On an exact half the even neighbour wins: 4 stays 4 and 5 becomes 6. Sticky puts the value
  // above the half, so then 4 becomes 5.
  const bool up = rest > kHalf || (rest == kHalf && (sticky || (significand & 1) != 0));
  if (up && ++significand == 0) {
    significand = kHalf;
    ++exponent;
  }
  if (exponent == kLowestExponent && (significand >> 63) == 0) {
    // A denormal, or zero; rounding up to 2^63 reaches the smallest normal.
    return Extended::FromParts(negative, 0, significand);
  }
  const int field = exponent + kFieldToExponent;
  // Tested after rounding, because the carry above can push the largest finite exponent over the
  // limit.
  if (field > static_cast<int>(kMaxFiniteExponentField))
    return Extended::FromParts(negative, kInfinity.exponentField(), kInfinity.significand);
  return Extended::FromParts(negative, static_cast<unsigned>(field), significand);
}

Extended MultiplyRounded(SoftExtended a, SoftExtended b, bool negative) noexcept {
  const Uint128 product = MultiplyFull(a.significand, b.significand);
  const unsigned normalise = 1 - static_cast<unsigned>(product.high >> 63);
  const Uint128 normalised = ShiftLeft(product, normalise);
  return RoundToExtended({normalised.high, normalised.low, false, a.exponent + b.exponent + 64 - static_cast<int>(normalise)},
                         negative);
}

Extended DivideRounded(SoftExtended a, SoftExtended b, bool negative) noexcept {
  const WideQuotient q = DivideSignificands(a, b);
  // The next 64 bits of the quotient; what remains after them is sticky.
  std::uint64_t last = 0;
  // The remainder is below the divisor, so this quotient also fits 64 bits.
  const std::uint64_t rest = DivideWide(q.remainder, 0, b.significand, last);
  return RoundToExtended({q.quotient, rest, last != 0, q.exponent}, negative);
}

bool SoftFromFinite(Extended x, SoftExtended& value) noexcept {
  if (x.significand == 0) return false;
  // The shift can take the exponent below kLowestExponent: a significand of 1 in field 0 becomes
  // 2^63 with kLowestExponent - 63.
  const unsigned field = x.exponentField() == 0 ? 1 : x.exponentField();
  const int shift = std::countl_zero(x.significand);
  value = {x.significand << shift, static_cast<int>(field) - kFieldToExponent - shift};
  return true;
}

Extended ScaleRounded(SoftExtended x, bool negative, int n) noexcept {
  const PowerSteps steps = StepsOf(n);
  const SoftExtended factors[] = {kLowSteps.step[steps.low].power, kMidSteps.step[steps.mid].power,
                                  kHighSteps.step[steps.high].power};
  const unsigned indices[] = {steps.low, steps.mid, steps.high};
  // With n zero the loop would skip all three factors and return the empty result instead of x.
  assert(n != 0);
  Extended result{};
  for (int i = 0; i < 3; ++i) {
    if (indices[i] == 0) continue;
    result = n > 0 ? MultiplyRounded(x, factors[i], negative) : DivideRounded(x, factors[i], negative);
    // Infinity and zero stay what they are through the steps left.
    const ExtendedClass kind = Classify(result);
    if (kind == ExtendedClass::kInfinity || kind == ExtendedClass::kZero) return result;
    // The next step starts from the rounded value, so bits lost to a denormal stay lost. For n =
    // -600 the divisors are 10^24, 10^64 and 10^512.
    SoftFromFinite(result, x);
  }
  return result;
}

}  // namespace numtext::detail
