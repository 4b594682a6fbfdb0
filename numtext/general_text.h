#pragma once
// The general form: at most 15 significant digits, fixed notation for rounded
// magnitudes from 0.0001 up to below 1E15, a decimal exponent otherwise.
#include <cstddef>
#include <string>

namespace numtext {

// Longest general form: "-3.36210314311209E-4932".
constexpr std::size_t kMaxGeneralTextLength = 23;

// Writes the general form of x with the given separator into out, which must
// hold kMaxGeneralTextLength bytes, and returns its length.
//
// Zero, negative zero and every value with exponent field 0 (denormals and
// pseudo-denormals alike) give "0". Exponent field 32767 gives "INF" when the
// top 16 significand bits are 8000h, otherwise "NAN" (pseudo-infinities and
// pseudo-NaNs included); neither carries a sign. An unnormal (exponent field
// 1..32766 with the explicit leading bit clear) is an invalid operand to the
// x87, so it gives "NAN" as well.
std::size_t FormatGeneral(long double x, char separator, char* out) noexcept;

std::string FloatToGeneralText(long double x, char separator);
// With the current decimal separator.
std::string FloatToGeneralText(long double x);

}  // namespace numtext
