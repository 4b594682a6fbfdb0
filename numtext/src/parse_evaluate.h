#pragma once
// The evaluation of a scanned text: the mantissa m as an extended value, then
// m scaled by ten to the n.
//   1. m: the leading digits exactly, below 2^64; past the 19th digit one
//      rounded step m := m * 10 + d each (long_mantissa.h), where an
//      overflow rejects the text.
//   2. n <= -5120 gives zero, past the tables' reach.
//   3. A scaling that stays in the normal range takes the quick integer
//      steps of soft_extended.h; near the ends of the range ScaleRounded
//      rounds denormals as the x87 does, and an overflow rejects the text.
// Inline: the slow path of a 40-digit text is a few dozen nanoseconds, and a
// call here would be a few of them.
#include <cstdint>

#include "long_mantissa.h"
#include "numtext/extended.h"
#include "numtext/parse.h"
#include "numtext/scale.h"
#include "parse_scan.h"
#include "rounding.h"
#include "soft_extended.h"

namespace numtext::detail {

// Past the tables' reach (10^5119) the value is zero whatever m holds, even
// where the exact number is not that small: "0.", 4900 zeros, 220 ones -> 0.
constexpr std::int64_t kScaleToZero = -(kMaxScaleMagnitude + 1);

// Whether every step of scaling m by ten to the n stays in the normal range,
// where the quick integer steps and the x87 agree. 33220 / 10000 is log2(10)
// = 3.32193 taken a little high, and 2 more binary places cover the table
// powers' rounding and the significand's own width.
inline bool ScalingStaysNormal(const SoftExtended& m, std::int64_t n) noexcept {
  if (n == 0) return true;
  const std::int64_t binaryExponent = m.exponent + 63;
  const std::int64_t reach = (n < 0 ? -n : n) * 33220 / 10000 + 2;
  return n >= 0 ? binaryExponent + reach < kHighestNormalExponent : binaryExponent - reach > kLowestNormalExponent;
}

// The value of a text the scan accepted, or kOverflow.
inline ParseResult Evaluate(const Scanned& scanned) noexcept {
  const ParseResult zero{Extended::FromParts(scanned.negative, 0, 0), ParseError::kNone};
  constexpr ParseResult kOverflow{{0, 0}, ParseError::kOverflow};
  SoftExtended m{0, 0};
  if (scanned.rest == nullptr) {
    if (scanned.leading == 0) return zero;
    m = SoftFromInteger(scanned.leading);
  } else if (!AccumulateLongMantissa(scanned.leading, scanned.rest, scanned.mantissaEnd, m)) {
    return kOverflow;
  }
  if (scanned.scale <= kScaleToZero) return zero;
  const int n = static_cast<int>(scanned.scale);
  if (ScalingStaysNormal(m, n)) return {SoftToBits(SoftScaleByPowerOfTen(m, n), scanned.negative), ParseError::kNone};
  const Extended value = ScaleRounded(m, scanned.negative, n);
  if (Classify(value) == ExtendedClass::kInfinity) return kOverflow;
  return {value, ParseError::kNone};
}

}  // namespace numtext::detail
