#pragma once
// The parse of typed text: blanks (0x20 only), an optional sign, digits with an
// optional decimal separator, an optional exponent, blanks. Each digit, and
// each step of the power-of-ten scaling, is one rounded step of the extended
// format, so a text longer than 19 digits can land a few units away from the
// nearest value:
//   "  -1.5  "                  -> -1.5
//   ".5", "5.", "."             -> 0.5, 5, 0
//   "-0", "-."                  -> negative zero
//   "1e", "1E+"                 -> 1          an exponent without digits is 0
//   "1e-04999"                  -> 0          underflow is no error
//   "4e-4951"                   -> the smallest denormal
//   "1.19e4932", "1e5000", "1 e5", "1,5" -> rejected
//   "1,5" with separator ','    -> 1.5
#include <cstddef>
#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/numtext_export.h"

namespace numtext {

// Longest rejected text, in characters, whose message still fits in 4096
// characters.
constexpr std::size_t kMaxQuotedTextLength = 4058;

// Texts are UTF-8: a character counts once however many bytes it takes
// (bytes 80h..BFh continue a character).
NUMTEXT_API std::size_t CharacterCount(std::string_view text) noexcept;

// The value of text, or EConvertError (see exceptions.h) with the message
// "'<text>' is not a valid floating point value" (or "Format result longer
// than 4096 characters" for a rejected text of more than 4058 characters).
// The result is finite and may be negative zero or a denormal.
NUMTEXT_API Extended ParseFloatText(std::string_view text, char separator);
// With the current decimal separator (see format_settings.h).
NUMTEXT_API Extended ParseFloatText(std::string_view text);

// The same without an exception: false where ParseFloatText would raise.
NUMTEXT_API bool TryParseFloatText(std::string_view text, char separator, Extended& value) noexcept;

// The message ParseFloatText carries for a rejected text.
NUMTEXT_API std::string ConversionErrorMessage(std::string_view text);

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
inline bool TryParseFloatText(std::string_view text, char separator, long double& value) noexcept {
  Extended x;
  if (!TryParseFloatText(text, separator, x)) return false;
  value = ToLongDouble(x);
  return true;
}
#endif

}  // namespace numtext
