#include "numtext/parse.h"

#include <cstdint>

#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/extended.h"
#include "numtext/scale.h"
#include "numtext/soft_extended.h"
#include "numtext/x87_session.h"

namespace numtext {
namespace {

constexpr int kExactDigits = 19;  // below 2^64, so the accumulator is exact
constexpr int kExponentStop = 500;
constexpr std::int64_t kScaleToZero = -5120;
// Nineteen digits scaled by at most this power of ten stay in the normal range
// in every step, so the integer model gives the x87's bits without touching it.
constexpr std::int64_t kSoftScaleLimit = 4900;

inline bool IsDigit(char c) noexcept { return static_cast<unsigned char>(c - '0') < 10; }

// What the syntax pass leaves for the value steps.
struct Scanned {
  bool negative = false;
  std::uint64_t leading = 0;  // the first up to 19 significant digits
  const char* rest = nullptr;  // digits after those, the separator possibly among them
  const char* mantissaEnd = nullptr;
  std::int64_t scale = 0;      // n = exponent - fraction digits
};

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

bool Scan(std::string_view text, char separator, Scanned& out) noexcept {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '+' || *p == '-')) out.negative = *p++ == '-';

  // The accumulator may wrap here; it is only used when the count of
  // significant digits shows it cannot have.
  std::uint64_t accumulator = 0;
  const char* const integerBegin = p;
  while (p != end && *p == '0') ++p;
  const char* const integerSignificant = p;
  for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
    accumulator = accumulator * 10 + digit;
  const char* const integerEnd = p;
  const char* fractionBegin = p;
  const char* fractionSignificant = p;
  if (p != end && *p == separator) {
    fractionBegin = ++p;
    if (integerEnd == integerSignificant)
      while (p != end && *p == '0') ++p;
    fractionSignificant = p;
    for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
      accumulator = accumulator * 10 + digit;
  }
  const char* const fractionEnd = p;
  if (p == integerBegin) return false;
  out.mantissaEnd = p;

  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    while (p != end && IsDigit(*p) && exponent < kExponentStop) exponent = exponent * 10 + (*p++ - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return false;

  out.scale = exponent - static_cast<std::int64_t>(fractionEnd - fractionBegin);
  if ((integerEnd - integerSignificant) + (fractionEnd - fractionSignificant) <= kExactDigits) {
    out.leading = accumulator;
  } else {
    int significant = 0;
    out.rest = TakeLeadingDigits(integerBegin, integerEnd, significant, out.leading);
    if (out.rest == nullptr) out.rest = TakeLeadingDigits(fractionBegin, fractionEnd, significant, out.leading);
  }
  return true;
}

bool EvaluateExactDigits(const Scanned& scanned, long double& value) noexcept {
  if (scanned.leading == 0) {
    value = FromBits({0, static_cast<std::uint16_t>(scanned.negative ? 0x8000 : 0)});
    return true;
  }
  const detail::SoftExtended scaled =
      detail::SoftScaleByPowerOfTen(detail::SoftFromInteger(scanned.leading), static_cast<int>(scanned.scale));
  value = FromBits(detail::SoftToBits(scaled, scanned.negative));
  return true;
}

bool Evaluate(const Scanned& scanned, long double& value) noexcept {
  if (scanned.rest == nullptr && scanned.scale >= -kSoftScaleLimit && scanned.scale <= kSoftScaleLimit)
    return EvaluateExactDigits(scanned, value);
  detail::X87Session session;
  std::uint64_t leading = scanned.leading;
  detail::Pin(leading);
  long double m = static_cast<long double>(leading);
  if (scanned.rest != nullptr) {
    // Past 19 digits every step rounds, and overflow shows only in the flags.
    for (const char* p = scanned.rest; p != scanned.mantissaEnd; ++p) {
      if (!IsDigit(*p)) continue;  // the separator
      m = m * 10.0L;
      m = m + static_cast<long double>(*p - '0');
    }
  }
  if (scanned.scale <= kScaleToZero) {
    m = 0.0L;  // overflow in the accumulation is still in the flags
  } else {
    m = detail::ScaleInSession(m, static_cast<int>(scanned.scale));
  }
  if (scanned.negative) m = -m;
  detail::Pin(m);
  if ((detail::X87Session::StatusWord() & detail::X87Session::kOverflowFlag) != 0) return false;
  value = m;
  return true;
}

}  // namespace

bool TryParseFloatText(std::string_view text, char separator, long double& value) noexcept {
  Scanned scanned;
  return Scan(text, separator, scanned) && Evaluate(scanned, value);
}

std::string ConversionErrorMessage(std::string_view text) {
  if (text.size() > kMaxQuotedTextLength) return "Format result longer than 4096 characters";
  std::string message;
  message.reserve(text.size() + 38);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

long double ParseFloatText(std::string_view text, char separator) {
  long double value;
  if (!TryParseFloatText(text, separator, value)) throw EConvertError(ConversionErrorMessage(text));
  return value;
}

long double ParseFloatText(std::string_view text) { return ParseFloatText(text, DecimalSeparator()); }

}  // namespace numtext
