// The parse, in the order a text meets it:
//
// 1. Quick pass (TryParseQuickly): a text of up to 20 bytes of the usual
//    shape (sign, at most 19 digits around one separator, "e+05" at the end
//    or nothing) is checked and gathered in one vector register; its digits
//    are exact, and ScaleShort scales them. Anything else, and zero, goes on.
// 2. Full pass (Scan): the syntax byte by byte (blanks, sign, digits,
//    separator, digits, exponent, blanks), with runs of digits taken eight
//    bytes at a time. It leaves the first 19 significant digits as an exact
//    integer, where the rest of the mantissa starts, and n = exponent -
//    fraction digits.
// 3. Accumulation (AccumulateLongMantissa): each digit past the 19th is one
//    rounded step m := m * 10 + d; an overflow here rejects the text.
// 4. Scaling (Evaluate): n <= -5120 gives zero; a scaling that stays in the
//    normal range takes the quick integer steps; near the ends of the range
//    ScaleRounded rounds denormals as the x87 does, and an overflow rejects.
// 5. Sign, then the reason for a rejected text, or for ParseFloatText the
//    error with its message.
#include "numtext/parse.h"

#include <bit>
#include <cstdint>
#include <cstring>

// The quick pass for short texts reads them in one SSE2 register; elsewhere
// every text takes the full pass, which gives the same values.
#if defined(__SSE2__) && defined(__x86_64__)
#define NUMTEXT_QUICK_PASS 1
#include <emmintrin.h>
#else
#define NUMTEXT_QUICK_PASS 0
#endif

#include "byte_order.h"
#include "conversion_error.h"
#include "long_mantissa.h"
#include "numtext/exceptions.h"
#include "raise.h"
#include "rounding.h"
#include "soft_extended.h"

namespace numtext {
namespace {

constexpr int kExactDigits = 19;  // below 2^64, so the accumulator is exact
// Exponent digits are taken while the value is below this, so an exponent
// of 5000 or more leaves a digit over, which the syntax then rejects.
constexpr int kExponentStop = 500;
// Past the tables' reach (10^5119) the value is zero whatever m holds, even
// where the exact number is not that small: "0.", 4900 zeros, 220 ones -> 0.
constexpr std::int64_t kScaleToZero = -5120;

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

// Ten to the powers 0 to 19, all that fit 64 bits.
struct PowersOfTen {
  std::uint64_t value[20];
};
constexpr PowersOfTen kPowersOfTen = [] {
  PowersOfTen powers{};
  std::uint64_t power = 1;
  for (int k = 0; k < 20; ++k, power *= 10) powers.value[k] = power;
  return powers;
}();

// The top bit of each byte of a word that is not 0 to 9; xor with '0' turns
// digit bytes into those values. 0x76 = 0x80 - 10: a low seven bits of 10 or
// more carry into the top bit, and a byte whose own top bit is set is no
// digit either; no carry crosses into the next byte.
template <class Word>
inline Word AboveNine(Word values) noexcept {
  constexpr Word kEachByte = static_cast<Word>(~Word{0}) / 0xFF;  // 0x0101...
  return (((values & (kEachByte * 0x7F)) + kEachByte * 0x76) | values) & (kEachByte * 0x80);
}

// Up to eight digits at once from the bytes of one word: which bytes are
// digits, then their value, without a branch per character.
inline int LeadingDigitCount(std::uint64_t bytes) noexcept {
  const std::uint64_t notDigit = AboveNine(bytes ^ 0x3030303030303030u);
  return std::countr_zero(notDigit) / 8;  // 64 / 8 when all are digits
}

// The value of eight digit bytes, the first in the lowest byte.
inline std::uint32_t EightDigitsValue(std::uint64_t bytes) noexcept {
  std::uint64_t v = bytes & 0x0F0F0F0F0F0F0F0Fu;
  v = v * 10 + (v >> 8);  // each even byte: the value of two digits
  // The four pairs weighted 10^6, 10^4, 10^2 and 1 in two multiplications,
  // summed in the upper half.
  constexpr std::uint64_t kPairs = 0x000000FF000000FFu;
  v = ((v & kPairs) * (100 + (1000000ull << 32)) + ((v >> 16) & kPairs) * (1 + (10000ull << 32))) >> 32;
  return static_cast<std::uint32_t>(v);
}

// Where the run of digits at p ends, eight bytes at a time.
inline const char* SkipDigits(const char* p, const char* end) noexcept {
  for (; end - p >= 8; p += 8) {
    const int count = LeadingDigitCount(detail::LoadLittle64(p));
    if (count < 8) return p + count;
  }
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// Adds the run of digits at p to the accumulator (which may wrap: callers
// count the digits) and returns where the run ends.
[[gnu::always_inline]] inline const char* AccumulateDigits(const char* p, const char* end,
                                                            std::uint64_t& accumulator) noexcept {
  const char* const begin = p;
  while (end - p >= 8) {
    const std::uint64_t bytes = detail::LoadLittle64(p);
    const int count = LeadingDigitCount(bytes);
    if (count == 0) return p;
    // Shifting the digits to the top of the word puts zero digits before them.
    const std::uint64_t aligned = count == 8 ? bytes : bytes << (8 * (8 - count));
    accumulator = accumulator * kPowersOfTen.value[count] + EightDigitsValue(aligned);
    p += count;
    if (count < 8) return p;
    // Past 19 digits the accumulator is of no use, and for a long mantissa
    // the rest of the run is found at a third of the cost.
    if (p - begin > kExactDigits) return SkipDigits(p, end);
  }
  for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
    accumulator = accumulator * 10 + digit;
  return p;
}

// The text's last four bytes, or zeros for a text too short to end in an
// exponent after a digit.
inline std::uint32_t LastFourBytes(const char* begin, const char* end) noexcept {
  static constexpr char kNone[4] = {};
  return detail::LoadLittle32(end - begin >= 5 ? end - 4 : kNone);
}

// The usual exponent, "e" or "E", a sign and two digits, read from the last
// four bytes of the text without a branch: they are at hand before the digits
// in front of them have been counted.
struct ExponentAtEnd {
  int value;  // with its sign
  bool present;
};
inline ExponentAtEnd TwoDigitExponent(std::uint32_t last) noexcept {
  const std::uint32_t letterAndSign = (last & 0xFFFF) | 0x20;
  const std::uint32_t digits = (last ^ 0x30300000u) & 0xFFFF0000u;
  const bool present = ((letterAndSign == ('+' << 8 | 'e')) | (letterAndSign == ('-' << 8 | 'e'))) &
                       (AboveNine(digits) == 0);
  const int value = static_cast<int>(((digits >> 16) & 0xFF) * 10 + (digits >> 24));
  return {letterAndSign >> 8 == '-' ? -value : value, present};
}

// The syntax pass. Past the end it reads a zero byte, which matches nothing
// of the syntax; the final check rejects a zero byte inside the text.
// The reason for a rejected text, kNone for one of correct syntax.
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

#if NUMTEXT_QUICK_PASS

// A separator that cannot be taken for a digit, a sign, an exponent letter
// or a space, so that the short form below means what the full pass reads.
struct PlainSeparators {
  bool plain[256];
};
constexpr PlainSeparators kPlainSeparators = [] {
  PlainSeparators table{};
  for (int c = 1; c < 256; ++c)
    table.plain[c] = !(c >= '0' && c <= '9') && c != ' ' && c != '+' && c != '-' && (c | 0x20) != 'e';
  return table;
}();
inline bool PlainSeparator(char separator) noexcept {
  return kPlainSeparators.plain[static_cast<unsigned char>(separator)];
}

// Sixteen bytes all ones, then sixteen zero: the sixteen from 16 - k on have
// the first k all ones.
struct alignas(32) OnesThenZeros {
  unsigned char bytes[32];
};
constexpr OnesThenZeros kOnesThenZeros = [] {
  OnesThenZeros table{};
  for (int i = 0; i < 16; ++i) table.bytes[i] = 0xFF;
  return table;
}();

// 5^-k modulo 2^64: multiplying by it divides a multiple of 5^k exactly.
constexpr std::uint64_t InverseModulo(std::uint64_t odd) noexcept {
  std::uint64_t inverse = odd;  // right in the lowest three bits
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}
struct InverseFivePowers {
  std::uint64_t value[16];
};
constexpr InverseFivePowers kInverseFivePowers = [] {
  InverseFivePowers table{};
  std::uint64_t power = 1;
  for (int k = 0; k < 16; ++k, power *= 5) table.value[k] = InverseModulo(power);
  return table;
}();

// What the quick pass reads: at most 19 digits and a short scale.
struct ShortNumber {
  std::uint64_t digits;
  int scale;  // within -115..99
  bool negative;
};

// The sixteen lanes of digit values 0..9 as a sixteen-digit number, the first
// lane leading. Two lanes read as one 16-bit lane a + 256 b times 2561 hold
// 10a + b in their upper byte; then fours and eights as multiply-adds.
inline std::uint64_t SixteenDigitsValue(__m128i values) noexcept {
  const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(values, _mm_set1_epi16(2561)), 8);
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  return (both & 0xFFFFFFFFu) * 100000000u + (both >> 32);
}

// The usual text of up to 20 bytes: a sign, digits with a separator among
// them, and the exponent "e+05" at the end or none. Its first 16 bytes are
// checked and gathered in a vector register without a branch per character;
// the exponent, or the last digits of a longer mantissa, are read beside
// them. False for any other text, which the full pass then reads.
[[gnu::always_inline]] inline bool ScanShort(const char* begin, const char* end, char separator,
                                             ShortNumber& out) noexcept {
  const std::size_t length = static_cast<std::size_t>(end - begin);
  if (length - 1 > 19) return false;
  // Overlapping loads, shifted into place; the lanes past the text are zero.
  __m128i bytes;
  if (length >= 8) {
    const std::size_t window = length < 16 ? length : 16;
    const __m128i past = _mm_cvtsi32_si128(static_cast<int>(8 * (16 - window)));  // 64 or more: all zero
    const __m128i high = _mm_srl_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(begin + window - 8)), past);
    bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(begin)), high);
  } else {
    std::uint64_t low;
    if (length >= 4) {
      low = detail::LoadLittle32(begin) | (std::uint64_t{detail::LoadLittle32(end - 4)} << (8 * (length - 4)));
    } else {
      // The first, middle and last byte cover one to three.
      const auto lane = [begin](std::size_t i) noexcept {
        return std::uint64_t{static_cast<unsigned char>(begin[i])} << (8 * i);
      };
      low = lane(0) | lane(length / 2) | lane(length - 1);
    }
    bytes = _mm_cvtsi64_si128(static_cast<long long>(low));
  }

  const std::uint32_t last = LastFourBytes(begin, end);
  const ExponentAtEnd exponentAtEnd = TwoDigitExponent(last);
  const int exponent = exponentAtEnd.present ? exponentAtEnd.value : 0;
  const std::size_t mantissaLength = length - (exponentAtEnd.present ? 4 : 0);

  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  const unsigned digits = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  const unsigned separators =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(separator))));

  const unsigned first = static_cast<unsigned char>(*begin);
  const unsigned signLength = (first == '-') | (first == '+');
  const unsigned others = ~digits & ~signLength;  // lanes 16 and up: past the window
  const unsigned integerEnd = static_cast<unsigned>(std::countr_zero(others));
  const unsigned hasSeparator = (separators >> integerEnd) & 1;
  const unsigned afterSeparator = static_cast<unsigned>(std::countr_zero(others & (others - 1)));
  const unsigned mantissaEnd = hasSeparator ? afterSeparator : integerEnd;
  const std::size_t windowLength = mantissaLength < 16 ? mantissaLength : 16;
  if (mantissaEnd != windowLength || mantissaEnd == signLength + hasSeparator) return false;

  // The digits side by side from the first lane on: the lanes past the
  // mantissa cleared, those past the separator moved down one.
  const auto below = [](unsigned lanes) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kOnesThenZeros.bytes + 16 - lanes));
  };
  __m128i gathered = _mm_and_si128(_mm_and_si128(values, isDigit), below(mantissaEnd));
  const __m128i integerLanes = below(integerEnd);
  gathered = _mm_or_si128(_mm_and_si128(integerLanes, gathered),
                          _mm_andnot_si128(integerLanes, _mm_srli_si128(gathered, 1)));
  // The lanes hold the mantissa's digits and then as many zeros.
  const unsigned zeros = 16 - mantissaEnd + hasSeparator;
  std::uint64_t mantissa = (SixteenDigitsValue(gathered) >> zeros) * kInverseFivePowers.value[zeros];
  int fractionDigits = hasSeparator ? static_cast<int>(mantissaEnd - integerEnd - 1) : 0;
  if (mantissaLength > 16) {
    // 17 to 20 bytes and no exponent: the last bytes are digits after the
    // window's, 19 digits at most, so the mantissa stays exact.
    const unsigned tail = static_cast<unsigned>(mantissaLength - 16);
    if (16 - signLength - hasSeparator + tail > 19) return false;
    const std::uint32_t values = (last ^ 0x30303030u) & (~0u << (8 * (4 - tail)));
    if (AboveNine(values) != 0) return false;
    const std::uint32_t pairs = values * 10 + (values >> 8);
    mantissa = mantissa * kPowersOfTen.value[tail] + (pairs & 0xFF) * 100 + ((pairs >> 16) & 0xFF);
    fractionDigits += hasSeparator ? static_cast<int>(tail) : 0;
  }
  out.digits = mantissa;
  out.negative = first == '-';
  out.scale = exponent - fractionDigits;
  return true;
}

#endif  // NUMTEXT_QUICK_PASS

// Whether every step of scaling m by ten to the n stays in the normal range,
// where the quick integer steps and the x87 agree. 33220 / 10000 is log2(10)
// = 3.32193 taken a little high, and 2 more binary places cover the table
// powers' rounding and the significand's own width.
bool ScalingStaysNormal(const detail::SoftExtended& m, std::int64_t n) noexcept {
  if (n == 0) return true;
  const std::int64_t binaryExponent = m.exponent + 63;
  const std::int64_t reach = (n < 0 ? -n : n) * 33220 / 10000 + 2;
  return n >= 0 ? binaryExponent + reach < 16383 : binaryExponent - reach > -16382;
}

ParseResult Evaluate(const Scanned& scanned) noexcept {
  const ParseResult zero{Extended::FromParts(scanned.negative, 0, 0), ParseError::kNone};
  constexpr ParseResult kOverflow{{0, 0}, ParseError::kOverflow};
  detail::SoftExtended m{0, 0};
  if (scanned.rest == nullptr) {
    if (scanned.leading == 0) return zero;
    m = detail::SoftFromInteger(scanned.leading);
  } else if (!detail::AccumulateLongMantissa(scanned.leading, scanned.rest, scanned.mantissaEnd, m)) {
    return kOverflow;
  }
  if (scanned.scale <= kScaleToZero) return zero;
  const int n = static_cast<int>(scanned.scale);
  if (ScalingStaysNormal(m, n))
    return {detail::SoftToBits(detail::SoftScaleByPowerOfTen(m, n), scanned.negative), ParseError::kNone};
  // Near the ends of the range: denormal results, and overflow, which
  // rejects the text.
  const Extended value = detail::ScaleRounded(m, scanned.negative, n);
  if (value.exponentField() == 0x7FFF) return kOverflow;
  return {value, ParseError::kNone};
}

#if NUMTEXT_QUICK_PASS
// The scaling in the same steps as SoftScaleByPowerOfTen, for a scale below
// 512 in magnitude.
[[gnu::always_inline]] inline detail::SoftExtended ScaleShort(const ShortNumber& number) noexcept {
  // The low and mid factors of StepsOf, split here where the sign is known,
  // which takes fewer steps on this path.
  if (number.scale >= 0) {
    // Ten to the scale times the digits, when that fits 64 bits, is the
    // product exactly: nothing to round.
    std::uint64_t product;
    if (number.scale < 20 && !__builtin_mul_overflow(number.digits, kPowersOfTen.value[number.scale], &product))
      return detail::SoftFromInteger(product);
    // A factor of one leaves the value as it is, so the first step needs no test.
    const unsigned low = static_cast<unsigned>(number.scale) % 32, mid = static_cast<unsigned>(number.scale) / 32;
    const detail::SoftExtended m = detail::SoftFromInteger(number.digits);
    const detail::SoftExtended x = detail::SoftMultiply(m, detail::kLowSteps.step[low].power);
    return mid == 0 ? x : detail::SoftMultiply(x, detail::kMidSteps.step[mid].power);
  }
  const unsigned low = static_cast<unsigned>(-number.scale) % 32, mid = static_cast<unsigned>(-number.scale) / 32;
  detail::SoftExtended x = detail::SoftFromInteger(number.digits);
  if (low != 0) x = detail::SoftDivideByReciprocal(x, detail::kLowSteps.step[low].power, detail::kLowSteps.step[low].reciprocal);
  if (mid != 0) x = detail::SoftDivideByReciprocal(x, detail::kMidSteps.step[mid].power, detail::kMidSteps.step[mid].reciprocal);
  return x;
}

#endif  // NUMTEXT_QUICK_PASS

// Texts the quick pass does not take, and zero.
[[gnu::noinline]] ParseResult TryParseSlowly(std::string_view text, char separator) noexcept {
  Scanned scanned;
  const ParseError error = Scan(text.data(), text.data() + text.size(), separator, scanned);
  if (error != ParseError::kNone) return {{0, 0}, error};
  return Evaluate(scanned);
}

// The quick pass alone: false when it does not take the text.
[[gnu::always_inline]] inline bool TryParseQuickly(std::string_view text, char separator, Extended& value) noexcept {
#if NUMTEXT_QUICK_PASS
  ShortNumber number;
  // At most 19 digits are below 2^64 and the scaling is short: every step
  // stays in the normal range.
  if (PlainSeparator(separator) && ScanShort(text.data(), text.data() + text.size(), separator, number) &&
      number.digits != 0) {
    value = detail::SoftToBits(ScaleShort(number), number.negative);
    return true;
  }
#else
  (void)text, (void)separator, (void)value;
#endif
  return false;
}

// Apart, so that the quick pass keeps nothing across a call.
[[gnu::noinline]] Extended ParseSlowly(std::string_view text, char separator) {
  const ParseResult result = TryParseSlowly(text, separator);
  if (!result.ok()) detail::Raise(EConvertError(ConversionErrorMessage(text)));
  return result.value;
}

}  // namespace

ParseResult TryParseFloatText(std::string_view text, char separator) noexcept {
  ParseResult result{{0, 0}, ParseError::kNone};
  if (TryParseQuickly(text, separator, result.value)) return result;
  return TryParseSlowly(text, separator);
}

Extended ParseFloatText(std::string_view text, char separator) {
  Extended value;
  if (TryParseQuickly(text, separator, value)) return value;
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

namespace detail {

std::size_t CharacterCount(std::string_view text) noexcept {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace detail

ConversionErrorParts ConversionErrorMessageParts(std::string_view text) noexcept {
  using detail::kMaxQuotedTextLength;
  // Counting characters costs a pass over the text; fewer bytes than the
  // limit are fewer characters too.
  if (text.size() > kMaxQuotedTextLength && detail::CharacterCount(text) > kMaxQuotedTextLength)
    return {detail::kTooLongMessage, {}, {}, false};
  return {detail::kOpeningQuote, text, detail::kAfterQuotedText, true};
}

std::string ConversionErrorMessage(std::string_view text) {
  const ConversionErrorParts parts = ConversionErrorMessageParts(text);
  std::string message;
  message.reserve(parts.before.size() + parts.quoted.size() + parts.after.size());
  message.append(parts.before).append(parts.quoted).append(parts.after);
  return message;
}

}  // namespace numtext
