#pragma once
// The exact value: every decimal digit of the number the bits hold. A finite
// binary value always has a finite decimal expansion, since 2^-n = 5^n / 10^n.
//   1                                  -> "1"
//   0.5                                -> "0.5"
//   -2.5, separator ','                -> "-2,5"
//   negative zero                      -> "-0"
//   2^63 - 0.5 {0xFFFFFFFFFFFFFFFF, 0x403D} -> "9223372036854775807.5"
//   2^100                              -> "1267650600228229401496703205376"
//   the value nearest to 0.1 {0xCCCCCCCCCCCCCCCD, 0x3FFB}
//                  -> "0.1000000000000000000013552527156068805425093160010874271392822265625"
//   the value nearest to 1/3 {0xAAAAAAAAAAAAAAAB, 0x3FFD}
//                  -> "0.33333333333333333334236835143737920361672877334058284759521484375"
//   2^-64                              -> "0.0000000000000000000542101086242752217003726400434970855712890625"
//   the largest finite value (2^64 - 1) * 2^16320
//                  -> "118973149535723176502126385303097020516906332229462420044032"
//                     ... "444156604419552086811989770240", 4,933 digits
//   the smallest denormal 2^-16445
//                  -> "0." then 4,950 "0", then "364519953188247460252840593361941981639905081569356334372098"
//                     ... "249364447779953479766845703125", 16,445 digits after the point
//   infinity, either sign              -> "INF"
//   a NaN, an unnormal                 -> "NAN"
//
// The shape: a "-" for a negative value, negative zero included; the integer
// digits with no leading "0" (a single "0" when the integer part is zero);
// then, unless the value is an integer, the separator and the fraction's
// digits, down to the last nonzero one. No exponent, no "+", no grouping. A
// value whose lowest set bit weighs 2^-n (n >= 1) has exactly n digits after
// the point, the last of them "5". A separator that could pass for part of a
// number (a digit, "-") is still only the point.
//
// Every encoding with a value has its exact value: zero, normals, denormals
// and pseudo-denormals (exponent field 0, with or without the leading bit:
// significand * 2^-16445 alike). The encodings without one come out as the
// general form writes them (general_text.h), with no sign: exponent field
// 32767 gives "INF" when the top 16 significand bits are 8000h and "NAN"
// otherwise; an unnormal (field 1..32766 with the leading bit clear, pseudo-
// zero included) gives "NAN".
//
// Integer arithmetic only: the same digits on any processor. The longest
// texts, the smallest denormal and the largest finite value, take well under
// a millisecond each.
#include <cstddef>
#include <string>

#include "numtext/extended.h"
#include "numtext/numtext_export.h"

namespace numtext {

// The longest text is the smallest denormal's, negated: "-0." and one digit
// for each of its 16445 binary places below the point (its last bit weighs
// 2^(1 - 16383 - 63)). An integer has at most 4933 digits (below 2^16384); a
// value with both parts, at most 19 integer digits (below 2^64) and 63
// fraction digits.
constexpr std::size_t kMaxExactTextLength = 3 + 16445;

// Writes the exact value of x with the given separator into out, which must
// hold kMaxExactTextLength bytes, and returns its length (no NUL is written).
// Never fails and never allocates; it uses about 5 KB of stack.
NUMTEXT_API std::size_t FormatExact(Extended x, char separator, char* out) noexcept;

// The same text as a string of its own length. Throws std::bad_alloc when
// that cannot be allocated, and nothing else.
NUMTEXT_API std::string FloatToExactText(Extended x, char separator);

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
inline std::size_t FormatExact(long double x, char separator, char* out) noexcept {
  return FormatExact(ToExtended(x), separator, out);
}
inline std::string FloatToExactText(long double x, char separator) {
  return FloatToExactText(ToExtended(x), separator);
}
#endif

}  // namespace numtext
