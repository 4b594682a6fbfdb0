#pragma once
// The plain form made the long way, by the text steps on the general form's
// characters: find "E", put zeros in front, move the point, trim. A second
// way to the plain form the library writes straight from the digits.
#include <string>
#include <string_view>

namespace vexotest {

// Moves the point of a general form past its exponent, fills in "0"
// characters and trims the ends. A text without "E" comes back unchanged.
// point is the character the general form uses as its decimal point. Texts
// of other shapes follow the same steps; an exponent text that is not a
// 32-bit integer raises numtext::EConvertError.
std::string ExpandGeneralText(std::string_view general, char point);

}  // namespace vexotest
