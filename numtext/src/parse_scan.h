#pragma once
// The full syntax scan of the parse: blanks, sign, digits, separator, digits,
// exponent, blanks, byte by byte with runs of digits taken eight bytes at a
// time. It decides whether the text is a number and why not, and leaves what
// the evaluation needs; it computes no value beyond the first 19 digits.
#include <cstdint>

#include "numtext/parse.h"

namespace numtext::detail {

// What the syntax scan leaves for the evaluation.
struct Scanned {
  bool negative = false;
  std::uint64_t leading = 0;    // the first up to 19 significant digits, exactly
  const char* rest = nullptr;   // digits after those, the separator possibly
                                // among them; null when there are none
  const char* mantissaEnd = nullptr;
  std::int64_t scale = 0;       // n = exponent - fraction digits
};

// The reason [p, end) is rejected, or kNone with out filled in. The reason
// is the first fault from the left; a missing mantissa counts only when the
// rest of the text is well formed:
//   "1.5"     -> kNone, leading 15, scale -1
//   " -.e5 "  -> kNone, negative, leading 0: "." alone is a mantissa
//   "e5"      -> kNoDigits;  "x" -> kUnexpectedCharacter
//   "1e5000"  -> kExponentOutOfRange: the exponent stops below 5000
//   "1.19e4932" -> kNone: an overflow shows only in the evaluation
ParseError Scan(const char* p, const char* end, char separator, Scanned& out) noexcept;

}  // namespace numtext::detail
