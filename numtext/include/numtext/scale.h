#pragma once
// Power-of-ten scaling in at most three rounded steps with table powers. Both
// the general form and the parse use it, and their digits depend on its exact
// rounding.
//   ScaleByPowerOfTen(1, 33)    -> 1e33 one unit in the last place high:
//                                  1 * 10 * (the value nearest 1e32)
//   ScaleByPowerOfTen(1, -4951) -> 0, below half the smallest denormal
//
// Failures: a power beyond kMaxScaleMagnitude throws std::out_of_range; a
// build without exceptions (-fno-exceptions) stops the program with
// std::abort() there instead. Every encoding of x is accepted.
#include "numtext/extended.h"
#include "numtext/numtext_export.h"

namespace numtext {

// The largest magnitude of n the tables cover.
constexpr int kMaxScaleMagnitude = 5119;

// x times (n > 0) or divided by (n < 0) ten to the power |n|: with a = |n|,
// by 10^(a mod 32), then 10^(32 ((a div 32) mod 16)), then 10^(512 (a div
// 512)), each the extended value nearest to the power, skipping factors of
// one. Each step is rounded as the x87 rounds with 64-bit precision, rounding
// to nearest and every exception masked: ties to even, denormal results
// rounded once, overflow to infinity. Zero and infinity stay as they are, a
// NaN comes out quiet, and an encoding the x87 refuses (Classify gives
// kUnnormal: unnormal, pseudo-zero, pseudo-NaN, pseudo-infinity) gives the
// indefinite NaN {0xC000000000000000, 0xFFFF}. n = 0 gives x unchanged.
NUMTEXT_API Extended ScaleByPowerOfTen(Extended x, int n);

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
inline long double ScaleByPowerOfTen(long double x, int n) { return ToLongDouble(ScaleByPowerOfTen(ToExtended(x), n)); }
#endif

}  // namespace numtext
