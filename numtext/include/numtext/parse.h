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
//
// Failures: TryParseFloatText never fails; it names why it rejects a text.
// ParseFloatText throws EConvertError (exceptions.h) for a rejected text; a
// build without exceptions (-fno-exceptions) stops the program with
// std::abort() there instead, so such a build calls TryParseFloatText.
// ConversionErrorMessage allocates, and throws std::bad_alloc when memory
// runs out (a build without exceptions stops in the allocator).
#include <cstddef>
#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/numtext_export.h"

namespace numtext {

// Why a text is rejected: the first fault from the left, where a missing
// mantissa counts only when nothing else is wrong ("x" is an unexpected
// character, "e5" has no digits). All reasons give the same message.
enum class ParseError : unsigned char {
  kNone,                 // accepted
  kNoDigits,             // no digit and no separator before the exponent or
                         // the end: "", " ", "-", "e5", "-e5"
  kUnexpectedCharacter,  // a byte the syntax has no place for: "1.5x",
                         // "1 e5", "1,5" (separator "."), "--1", "x", "1e+-5"
  kExponentOutOfRange,   // an exponent of 5000 or more, either sign:
                         // "1e5000", "0e-5000", "1e99999"
  kOverflow,             // above the largest finite value, whether the digits
                         // pass it ("1" and 4933 zeros) or the scaling does
                         // ("1.19e4932", "1e4933")
};

// "none", "no digits", "unexpected character", "exponent out of range",
// "overflow": for logs and tests, never shown in place of the message.
NUMTEXT_API const char* ParseErrorName(ParseError error) noexcept;

struct ParseResult {
  Extended value;    // finite, possibly negative zero or a denormal; {0, 0} when rejected
  ParseError error;  // kNone when accepted

  constexpr bool ok() const noexcept { return error == ParseError::kNone; }
};

// The value of text, or why it is rejected. Never allocates.
//   TryParseFloatText("1.5", '.')  -> {{0xC000000000000000, 0x3FFF}, kNone}
//   TryParseFloatText("1.5x", '.') -> {{0, 0}, kUnexpectedCharacter}
NUMTEXT_API ParseResult TryParseFloatText(std::string_view text, char separator) noexcept;

// The value of text, or EConvertError carrying ConversionErrorMessage(text).
NUMTEXT_API Extended ParseFloatText(std::string_view text, char separator);

// The message of a rejected text, the same whatever the reason:
//   "1.5x"               -> "'1.5x' is not a valid floating point value"
//   a text of more than 4058 characters (UTF-8 characters, not bytes)
//                        -> "Format result longer than 4096 characters"
// 4058 is the longest text whose quoted message stays within 4096
// characters: 4096 - 1 (the opening quote) - 37 (the rest).
NUMTEXT_API std::string ConversionErrorMessage(std::string_view text);

// The same message in three parts, for a front end that writes the quoted
// text its own way (escaped, highlighted) and the rest as it stands:
//   "1.5x"  -> {"'", "1.5x", "' is not a valid floating point value", true}
//   too long -> {"Format result longer than 4096 characters", "", "", false}
// The parts view static text and text itself, so they live as long as it.
struct ConversionErrorParts {
  std::string_view before;  // "'", or the whole message when the text is too long
  std::string_view quoted;  // text itself, or empty
  std::string_view after;   // "' is not a valid floating point value", or empty
  bool quotesText;          // false when the text is too long to quote
};
NUMTEXT_API ConversionErrorParts ConversionErrorMessageParts(std::string_view text) noexcept;

}  // namespace numtext
