#include "parse_scan.h"

#include "digit_words.h"

namespace numtext::detail {
namespace {

// Exponent digits are taken while the value is below this, so an exponent
// of 5000 or more leaves a digit over: 5, 50, 500, and the next stays.
constexpr int kExponentStop = 500;

// The first up to 19 significant digits, exactly; where the rest begins.
const char* TakeLeadingDigits(const char* begin, const char* end, int& significant, std::uint64_t& leading) noexcept {
  for (const char* p = begin; p != end; ++p) {
    if (significant == 0 && *p == '0') continue;
    if (significant == kExactDigits) return p;
    leading = leading * 10 + static_cast<unsigned>(*p - '0');
    ++significant;
  }
  return nullptr;
}

}  // namespace

// Past the end it reads a zero byte, which matches nothing of the syntax; the
// final check rejects a zero byte inside the text. Out of line: the quick
// pass keeps nothing across the call.
[[gnu::noinline]] ParseError Scan(const char* p, const char* const end, char separator, Scanned& out) noexcept {
  const auto at = [end](const char* q) noexcept { return q != end ? *q : '\0'; };
  const ExponentAtEnd exponentAtEnd = TwoDigitExponent(LastFourBytes(p, end));
  while (at(p) == ' ') ++p;
  const char sign = at(p);
  out.negative = sign == '-';
  p += (sign == '-') | (sign == '+');

  // The accumulator may wrap here; it is only used when the count of
  // significant digits shows it cannot have.
  std::uint64_t accumulator = 0;
  const char* const integerBegin = p;
  while (at(p) == '0') ++p;
  const char* const integerSignificant = p;
  p = AccumulateDigits(p, end, accumulator);
  const char* const integerEnd = p;
  const char* fractionBegin = p;
  const char* fractionSignificant = p;
  if (p != end && *p == separator) {
    fractionBegin = ++p;
    if (integerEnd == integerSignificant)
      while (at(p) == '0') ++p;
    fractionSignificant = p;
    p = AccumulateDigits(p, end, accumulator);
  }
  const char* const fractionEnd = p;
  // Checked at the end, so that a fault further on names the text's reason.
  const bool noMantissa = p == integerBegin;
  out.mantissaEnd = p;

  int exponent = 0;
  if (exponentAtEnd.present && p == end - 4) {
    exponent = exponentAtEnd.value;
    p = end;
  } else if ((at(p) | 0x20) == 'e') {
    ++p;
    const char exponentSign = at(p);
    p += (exponentSign == '-') | (exponentSign == '+');
    while (IsDigit(at(p)) && exponent < kExponentStop) exponent = exponent * 10 + (*p++ - '0');
    if (IsDigit(at(p))) return ParseError::kExponentOutOfRange;
    if (exponentSign == '-') exponent = -exponent;
  }
  while (at(p) == ' ') ++p;
  if (p != end) return ParseError::kUnexpectedCharacter;
  if (noMantissa) return ParseError::kNoDigits;

  out.scale = exponent - static_cast<std::int64_t>(fractionEnd - fractionBegin);
  if ((integerEnd - integerSignificant) + (fractionEnd - fractionSignificant) <= kExactDigits) {
    out.leading = accumulator;
  } else {
    int significant = 0;
    out.rest = TakeLeadingDigits(integerBegin, integerEnd, significant, out.leading);
    if (out.rest == nullptr) out.rest = TakeLeadingDigits(fractionBegin, fractionEnd, significant, out.leading);
  }
  return ParseError::kNone;
}

}  // namespace numtext::detail
