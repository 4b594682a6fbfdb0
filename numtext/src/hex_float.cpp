#include "numtext/hex_float.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "byte_order.h"
#include "rounding.h"
#include "wide.h"

namespace numtext {
namespace {

// The writer.

// Eight hex digits of value in lower case, one a byte, the first (the top
// nibble) lowest: each half of the bits moves to its own half of the word,
// the more significant half to the lower bytes, then each quarter, then each
// nibble. No table and no loop: 16 digits are two of these.
//   0x12345678 -> lanes 01 02 03 04 05 06 07 08 -> "12345678"
inline std::uint64_t EightHexDigits(std::uint32_t value) noexcept {
  std::uint64_t x = (std::uint64_t{value & 0xFFFF} << 32) | (value >> 16);
  x = ((x & 0x000000FF000000FFu) << 16) | ((x >> 8) & 0x000000FF000000FFu);
  x = ((x & 0x000F000F000F000Fu) << 8) | ((x >> 4) & 0x000F000F000F000Fu);
  // A lane of 10 to 15 reaches bit 4 with 6 added; those lanes take the 39
  // more that lead from '0' + 10 to 'a'. No lane carries into the next.
  const std::uint64_t letters = ((x + 0x0606060606060606u) >> 4) & 0x0101010101010101u;
  return x + 0x3030303030303030u + letters * ('a' - '0' - 10);
}

// "p", the sign and the decimal digits of exponent, |exponent| < 10^5.
inline char* WriteExponent(int exponent, char* out) noexcept {
  out[0] = 'p';
  out[1] = exponent < 0 ? '-' : '+';
  unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  const int count = magnitude >= 10000 ? 5 : magnitude >= 1000 ? 4 : magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1;
  for (int i = count + 1; i >= 2; --i, magnitude /= 10) out[i] = static_cast<char>('0' + magnitude % 10);
  return out + 2 + count;
}

// The reader.

constexpr unsigned char kNotHex = 0xFF;
struct HexDigitTable {
  unsigned char value[256];
};
// Each byte's digit value, kNotHex for a byte that is no hex digit.
inline constexpr HexDigitTable kHexDigits = [] {
  HexDigitTable table{};
  for (unsigned char& v : table.value) v = kNotHex;
  for (int i = 0; i < 10; ++i) table.value['0' + i] = static_cast<unsigned char>(i);
  for (int i = 0; i < 6; ++i) {
    table.value['a' + i] = static_cast<unsigned char>(10 + i);
    table.value['A' + i] = static_cast<unsigned char>(10 + i);
  }
  return table;
}();

inline unsigned HexDigit(char c) noexcept { return kHexDigits.value[static_cast<unsigned char>(c)]; }

// The significant digits, from the first that is not zero: the first 32
// held exactly, 128 bits, as RoundToExtended takes them (significand and
// rest); any after those only decide whether the rest is exact (sticky).
struct HeldDigits {
  std::uint64_t first = 0;   // digits 1 to 16
  std::uint64_t second = 0;  // digits 17 to 32
  std::int64_t count = 0;    // every significant digit, held or not
  bool sticky = false;

  void Push(unsigned digit) noexcept {
    if (count < 16) {
      first = first << 4 | digit;
    } else if (count < 32) {
      second = second << 4 | digit;
    } else {
      sticky |= digit != 0;
    }
    ++count;
  }
};

// The binary exponent read saturates here. A text in memory is far shorter
// than 2^57 bytes, so its digits shift the value by less than 2^59 binary
// places, which cannot bring an exponent this large back into the range;
// and exponent + 4 * nibbles stays well inside 64 bits.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 59;

// Beyond the range and the 128 bits below it either way: RoundToExtended
// gives infinity above and zero below, as it would for any larger magnitude.
constexpr std::int64_t kFarExponent = std::int64_t{1} << 20;

constexpr HexFloatResult kSyntaxError{{0, 0}, HexFloatError::kSyntax};

// Whether [p, end) is word (lower case) in any case.
inline bool IsWord(const char* p, const char* end, const char* word, std::size_t length) noexcept {
  if (static_cast<std::size_t>(end - p) != length) return false;
  // | 0x20 makes a letter lower case and turns no other byte into a letter.
  for (std::size_t i = 0; i < length; ++i)
    if ((p[i] | 0x20) != word[i]) return false;
  return true;
}

HexFloatResult ReadWord(const char* p, const char* end, bool negative) noexcept {
  if (IsWord(p, end, "inf", 3) || IsWord(p, end, "infinity", 8))
    return {Extended::FromParts(negative, kExponentFieldMax, std::uint64_t{1} << 63), HexFloatError::kNone};
  if (IsWord(p, end, "nan", 3))
    return {Extended::FromParts(negative, kExponentFieldMax, std::uint64_t{3} << 62), HexFloatError::kNone};
  return kSyntaxError;
}

}  // namespace

// Every value with a significand is written from its leading bit: a normal
// one's weighs 2^(field - bias), a denormal's (or pseudo-denormal's) is found
// by its leading zeros below field 1's weight. The first digit is the top
// nibble, so the exponent written is the leading bit's less 3.
std::size_t FormatHexFloat(Extended x, char* out) noexcept {
  char* p = out;
  if (x.negative()) *p++ = '-';
  const ExtendedClass kind = Classify(x);
  if (kind == ExtendedClass::kNormal || kind == ExtendedClass::kDenormal) [[likely]] {
    std::uint64_t significand = x.significand;
    int exponent = static_cast<int>(x.exponentField()) - kExponentBias;
    if (kind == ExtendedClass::kDenormal) {
      const int shift = std::countl_zero(significand);
      significand <<= shift;
      exponent = 1 - kExponentBias - shift;
    }
    const std::uint64_t high = EightHexDigits(static_cast<std::uint32_t>(significand >> 32));
    const std::uint64_t low = EightHexDigits(static_cast<std::uint32_t>(significand));
    // All 16 digits, in stores that overlap by one digit: "0x", the first,
    // ".", then digits 1 to 8 and 8 to 15. Those past the last one kept are
    // overwritten by the exponent, or lie past the end; every store stays
    // within the 20 bytes of a signed text of 16 digits.
    std::memcpy(p, "0x", 2);
    p[2] = static_cast<char>(high & 0xFF);
    p[3] = '.';
    detail::StoreLittle64(p + 4, (high >> 8) | (low << 56));
    detail::StoreLittle64(p + 11, low);
    // The digits up to the last that is not zero; a single one drops the ".".
    const int digits = 16 - std::countr_zero(significand) / 4;
    p += digits == 1 ? 3 : 3 + digits;
    return static_cast<std::size_t>(WriteExponent(exponent - 3, p) - out);
  }
  // Zero, infinity, and what the x87 reads as a NaN: the NaNs themselves and
  // the encodings it refuses as operands.
  const char* word = kind == ExtendedClass::kZero ? "0x0p+0" : kind == ExtendedClass::kInfinity ? "inf" : "nan";
  const std::size_t length = std::strlen(word);
  std::memcpy(p, word, length);
  return static_cast<std::size_t>(p - out) + length;
}

HexFloatText FloatToHexFloatText(Extended x) noexcept {
  HexFloatText text;
  text.size_ = static_cast<unsigned char>(FormatHexFloat(x, text.text_));
  text.text_[text.size_] = '\0';
  return text;
}

const char* HexFloatErrorName(HexFloatError error) noexcept {
  switch (error) {
    case HexFloatError::kNone: return "none";
    case HexFloatError::kSyntax: return "syntax";
    case HexFloatError::kOverflow: return "overflow";
    case HexFloatError::kUnderflow: return "underflow";
  }
  return "unknown";
}

// 1. The sign; a text without "0x" can only be one of the words.
// 2. The digits, checked and held (HeldDigits). With S significant digits,
//    k = min(S, 32) of them held as the integer D, and F digits after the
//    point, the text's digits stand for D * 16^(S - k - F), up to the sticky
//    part.
// 3. The binary exponent, saturating.
// 4. D left-justified in 128 bits and rounded once, denormals and overflow
//    included, by the same rounding as the decimal parse's ends of range.
HexFloatResult TryParseHexFloatText(std::string_view text) noexcept {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (end - p < 2 || p[0] != '0' || (p[1] | 0x20) != 'x') return ReadWord(p, end, negative);
  p += 2;

  const char* const mantissa = p;
  HeldDigits held;
  while (p != end && *p == '0') ++p;  // no weight before the point
  for (unsigned digit; p != end && (digit = HexDigit(*p)) != kNotHex; ++p) held.Push(digit);
  std::int64_t digitCount = p - mantissa;
  std::int64_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    if (held.count == 0) {
      while (p != end && *p == '0') ++p;  // after it, only places
    }
    for (unsigned digit; p != end && (digit = HexDigit(*p)) != kNotHex; ++p) held.Push(digit);
    fractionDigits = p - fraction;
    digitCount += fractionDigits;
  }
  if (digitCount == 0) return kSyntaxError;

  std::int64_t exponent = 0;
  if (p != end && (*p | 0x20) == 'p') {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end) return kSyntaxError;
    for (; p != end; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p - '0');
      if (digit > 9) return kSyntaxError;
      if (exponent < kExponentLimit) exponent = exponent * 10 + digit;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return kSyntaxError;

  if (held.count == 0) return {Extended::FromParts(negative, 0, 0), HexFloatError::kNone};
  const int k = held.count < 32 ? static_cast<int>(held.count) : 32;
  const std::int64_t nibbles = held.count - k - fractionDigits;
  // D * 2^(128 - 4k), then shifted up by the first digit's 0 to 3 leading
  // zero bits, so that the top bit is set: (significand + rest / 2^64) * 2^64.
  detail::Uint128 top = k <= 16 ? detail::Uint128{held.first << (64 - 4 * k), 0}
                                : detail::Uint128{held.first, held.second << (128 - 4 * k)};
  const int shift = std::countl_zero(top.high);
  top = detail::ShiftLeft(top, static_cast<unsigned>(shift));
  std::int64_t lastBit = 4 * k - 64 - shift + 4 * nibbles + exponent;
  if (lastBit > kFarExponent) lastBit = kFarExponent;
  if (lastBit < -kFarExponent) lastBit = -kFarExponent;
  const Extended value =
      detail::RoundToExtended({top.high, top.low, held.sticky, static_cast<int>(lastBit)}, negative);
  if (value.exponentField() == kExponentFieldMax) return {{0, 0}, HexFloatError::kOverflow};
  if (value.exponentField() == 0 && value.significand == 0) return {{0, 0}, HexFloatError::kUnderflow};
  return {value, HexFloatError::kNone};
}

}  // namespace numtext
