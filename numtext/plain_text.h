#pragma once
// The plain form: the digits of the general form written out with no exponent.
// It is made by reshaping the general form's text; no digit is recomputed.
#include <string>
#include <string_view>

namespace numtext {

// Moves the point of a general form past its exponent, fills in "0"
// characters and trims the ends. A text without "E" comes back unchanged.
// point is the character the general form uses as its decimal point.
// Texts of other shapes follow the same text steps; an exponent text that is
// not a 32-bit integer raises EConvertError.
std::string ExpandGeneralText(std::string_view general, char point);

// The plain form of x with the current decimal separator.
std::string PlainNumberText(long double x);

}  // namespace numtext
