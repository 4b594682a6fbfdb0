#pragma once
// The digits the general form shows, apart from their layout: the plain form
// lays out the same record.
#include <cstddef>

#include "numtext/extended.h"

namespace numtext::detail {

// The significant digits of the general form.
constexpr int kGeneralDigits = 15;

// What the general form of a normal value (Classify gives kNormal) shows: |x|
// is about 0.d1d2...d15 times ten to the point.
struct GeneralDigits {
  int point;
  char digits[32];  // d1..d15, then "0" characters to read past them freely
  int count;        // the digits up to the last that is not "0"
  bool negative;
};
// False for every other encoding; its general form is "0", "INF" or "NAN".
bool GeneralDigitsOf(Extended x, GeneralDigits& digits) noexcept;

// The general form of a record, into a buffer of GeneralText::kBufferSize
// bytes, which it may write past the end of the text.
std::size_t LayoutGeneral(const GeneralDigits& digits, char separator, char* out) noexcept;

// FormatGeneral into a buffer of GeneralText::kBufferSize bytes, which it may
// write past the end of the text: no copy of the result is needed.
std::size_t FormatGeneralPadded(Extended x, char separator, char* out) noexcept;

}  // namespace numtext::detail
