#pragma once
// The digits of a mantissa past the first 19, where the accumulator starts to
// round: each digit is m := m * 10 + d with both steps rounded to the
// extended format.
#include <cstdint>

#include "soft_extended.h"

namespace numtext::detail {

// m from the 19 leading significant digits and the rest of the mantissa,
// [rest, end), where the separator may stand among the digits. False when m
// overflows, which rejects the text whatever the scaling would make of it.
bool AccumulateLongMantissa(std::uint64_t leading, const char* rest, const char* end, SoftExtended& m) noexcept;

}  // namespace numtext::detail
