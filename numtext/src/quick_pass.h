#pragma once
// The quick pass of the parse: a text of up to 20 bytes of the usual shape
// (a sign, at most 19 digits around one separator, "e+05" at the end or
// nothing) is checked and gathered in one SSE2 register, its digits exact,
// and scaled in at most two steps that stay in the normal range. It accepts
// or passes; it never rejects: anything else, and zero, goes on to the full
// scan (parse_scan.h), which gives the same values.
//
// The only processor test of the parse: elsewhere TryParseQuickly takes
// nothing, and every text takes the full scan.
#include <string_view>

#include "numtext/extended.h"

#if defined(__SSE2__) && defined(__x86_64__)

#include <emmintrin.h>

#include <bit>
#include <cstdint>

#include "byte_order.h"
#include "digit_words.h"
#include "soft_extended.h"

namespace numtext::detail {

// A separator that cannot be taken for a digit, a sign, an exponent letter
// or a space, so that the short form below means what the full scan reads.
struct PlainSeparators {
  bool plain[256];
};
inline constexpr PlainSeparators kPlainSeparators = [] {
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
inline constexpr OnesThenZeros kOnesThenZeros = [] {
  OnesThenZeros table{};
  for (int i = 0; i < 16; ++i) table.bytes[i] = 0xFF;
  return table;
}();

// 5^-k modulo 2^64: multiplying by it divides a multiple of 5^k exactly.
// Newton's iteration x := x (2 - odd x) doubles the bits that are right,
// from the three any odd number is its own inverse in: 3, 6, 12, 24, 48, 96.
constexpr std::uint64_t InverseModulo(std::uint64_t odd) noexcept {
  std::uint64_t inverse = odd;  // right in the lowest three bits
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}
struct InverseFivePowers {
  std::uint64_t value[16];
};
inline constexpr InverseFivePowers kInverseFivePowers = [] {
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
//   lanes 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 -> 1234567890123456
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
// them. False for any other text, which the full scan then reads.
//   "-1.5"           -> {15, -1, negative}
//   "12.5e+03"       -> {125, 2}
//   "1234567890.123456789" (20 bytes, 19 digits) -> {1234567890123456789, -9}
//   "1e5", "1.5x", " 1" -> false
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
      low = LoadLittle32(begin) | (std::uint64_t{LoadLittle32(end - 4)} << (8 * (length - 4)));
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
    if (16 - signLength - hasSeparator + tail > kExactDigits) return false;
    const std::uint32_t values = (last ^ 0x30303030u) & (~0u << (8 * (4 - tail)));
    if (AboveNine(values) != 0) return false;
    const std::uint32_t pairs = values * 10 + (values >> 8);
    mantissa = mantissa * kIntegerPowersOfTen.value[tail] + (pairs & 0xFF) * 100 + ((pairs >> 16) & 0xFF);
    fractionDigits += hasSeparator ? static_cast<int>(tail) : 0;
  }
  out.digits = mantissa;
  out.negative = first == '-';
  out.scale = exponent - fractionDigits;
  return true;
}

// The scaling in the same steps as SoftScaleByPowerOfTen, for a scale below
// 512 in magnitude.
[[gnu::always_inline]] inline SoftExtended ScaleShort(const ShortNumber& number) noexcept {
  // The low and mid factors of StepsOf, split here where the sign is known,
  // which takes fewer steps on this path.
  if (number.scale >= 0) {
    // Ten to the scale times the digits, when that fits 64 bits, is the
    // product exactly: nothing to round.
    std::uint64_t product;
    if (number.scale <= kExactDigits &&
        !__builtin_mul_overflow(number.digits, kIntegerPowersOfTen.value[number.scale], &product))
      return SoftFromInteger(product);
    // A factor of one leaves the value as it is, so the first step needs no test.
    const unsigned low = static_cast<unsigned>(number.scale) % 32, mid = static_cast<unsigned>(number.scale) / 32;
    const SoftExtended m = SoftFromInteger(number.digits);
    const SoftExtended x = SoftMultiply(m, kLowSteps.step[low].power);
    return mid == 0 ? x : SoftMultiply(x, kMidSteps.step[mid].power);
  }
  const unsigned low = static_cast<unsigned>(-number.scale) % 32, mid = static_cast<unsigned>(-number.scale) / 32;
  SoftExtended x = SoftFromInteger(number.digits);
  if (low != 0) x = SoftDivideByReciprocal(x, kLowSteps.step[low].power, kLowSteps.step[low].reciprocal);
  if (mid != 0) x = SoftDivideByReciprocal(x, kMidSteps.step[mid].power, kMidSteps.step[mid].reciprocal);
  return x;
}

// The value of text when the quick pass takes it; false otherwise. At most
// 19 digits are below 2^64 and the scaling is short: every step stays in the
// normal range.
[[gnu::always_inline]] inline bool TryParseQuickly(std::string_view text, char separator, Extended& value) noexcept {
  ShortNumber number;
  if (PlainSeparator(separator) && ScanShort(text.data(), text.data() + text.size(), separator, number) &&
      number.digits != 0) {
    value = SoftToBits(ScaleShort(number), number.negative);
    return true;
  }
  return false;
}

}  // namespace numtext::detail

#else

namespace numtext::detail {

inline bool TryParseQuickly(std::string_view, char, Extended&) noexcept { return false; }

}  // namespace numtext::detail

#endif
