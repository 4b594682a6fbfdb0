// The parse's entry points. The stages, in the order a text meets them:
//
// 1. Quick pass (quick_pass.h): a text of up to 20 bytes of the usual shape
//    is checked and gathered in one vector register and scaled in at most two
//    steps. It takes most typed numbers and nothing else; it never rejects.
// 2. Syntax scan (parse_scan.h): the syntax byte by byte, runs of digits
//    eight bytes at a time (digit_words.h). It names the reason for a
//    rejected text and leaves the first 19 significant digits as an exact
//    integer, where the rest of the mantissa starts, and n = exponent -
//    fraction digits.
// 3. Evaluation (parse_evaluate.h): the long mantissa's rounded steps
//    (long_mantissa.h), then the scaling by ten to the n; an overflow in
//    either rejects the text.
// 4. Here: the sign is in the value; a rejected text gives its reason, or for
//    ParseFloatText the error with its message (conversion_error.cpp).
//
// The quick pass is inlined into both entry points and the rest kept out of
// line, so that the quick pass keeps nothing across a call.
#include "numtext/parse.h"

#include "conversion_error.h"
#include "numtext/exceptions.h"
#include "parse_evaluate.h"
#include "parse_scan.h"
#include "quick_pass.h"
#include "raise.h"

namespace numtext {
namespace {

// Texts the quick pass does not take, and zero.
[[gnu::noinline]] ParseResult TryParseSlowly(std::string_view text, char separator) noexcept {
  detail::Scanned scanned;
  const ParseError error = detail::Scan(text.data(), text.data() + text.size(), separator, scanned);
  if (error != ParseError::kNone) return {{0, 0}, error};
  return detail::Evaluate(scanned);
}

[[gnu::noinline]] Extended ParseSlowly(std::string_view text, char separator) {
  const ParseResult result = TryParseSlowly(text, separator);
  if (!result.ok()) detail::Raise(EConvertError(ConversionErrorMessage(text)));
  return result.value;
}

}  // namespace

ParseResult TryParseFloatText(std::string_view text, char separator) noexcept {
  ParseResult result{{0, 0}, ParseError::kNone};
  if (detail::TryParseQuickly(text, separator, result.value)) return result;
  return TryParseSlowly(text, separator);
}

Extended ParseFloatText(std::string_view text, char separator) {
  Extended value;
  if (detail::TryParseQuickly(text, separator, value)) return value;
  return ParseSlowly(text, separator);
}

const char* ParseErrorName(ParseError error) noexcept {
  switch (error) {
    case ParseError::kNone: return "none";
    case ParseError::kNoDigits: return "no digits";
    case ParseError::kUnexpectedCharacter: return "unexpected character";
    case ParseError::kExponentOutOfRange: return "exponent out of range";
    case ParseError::kOverflow: return "overflow";
  }
  return "unknown";
}

}  // namespace numtext
