#pragma once
// The x87's rounding over the whole range, in integers: a result below the
// normal range becomes a denormal rounded once at its own last place
// (underflow masked), and one above it becomes infinity (overflow masked,
// rounding to nearest). Used at the ends of the range, where the quick
// arithmetic of soft_extended.h would round as if the exponent had no bounds.
#include <cstdint>

#include "numtext/extended.h"
#include "soft_extended.h"

namespace numtext::detail {

inline constexpr Extended kInfinity = Extended::FromParts(false, kExponentFieldMax, std::uint64_t{1} << 63);

// An exact or sticky result: (significand + fraction) * 2^exponent, where
// significand has its top bit set, fraction = rest / 2^64 plus less than one
// unit of rest when sticky is set.
struct UnroundedResult {
  std::uint64_t significand;
  std::uint64_t rest;
  bool sticky;
  int exponent;
};

// The lowest exponent of a significand's last bit: that of the denormals and
// of the smallest normal values.
constexpr int kLowestExponent = 1 - kFieldToExponent;

Extended RoundToExtended(const UnroundedResult& value, bool negative) noexcept;

// The exact product and quotient, rounded as the x87 rounds them.
Extended MultiplyRounded(SoftExtended a, SoftExtended b, bool negative) noexcept;
Extended DivideRounded(SoftExtended a, SoftExtended b, bool negative) noexcept;

// A finite nonzero encoding as significand times a power of two, for the
// denormals and pseudo-denormals too (field 0 weighs as field 1).
bool SoftFromFinite(Extended x, SoftExtended& value) noexcept;

// x (finite, nonzero) scaled by ten to the n, |n| <= kMaxScaleMagnitude, in
// the steps of StepsOf, each rounded by RoundToExtended.
Extended ScaleRounded(SoftExtended x, bool negative, int n) noexcept;

}  // namespace numtext::detail
