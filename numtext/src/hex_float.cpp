#include "numtext/hex_float.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "byte_order.h"
#include "rounding.h"
#include "soft_extended.h"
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

// Significant digits held exactly: 32 of them fill the 128 bits that
// RoundToExtended takes as significand and rest. Any digit after those only
// decides whether the rest is exact (sticky).
constexpr int kHeldDigits = 32;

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
// 2. The digits: the first 32 significant ones as a 128-bit integer D, the
//    rest as sticky; nibbles counts the powers of 16 that D stands below
//    (or above) the text's digits, so that the text's value is
//    D * 16^nibbles * 2^exponent exactly, up to the sticky part.
// 3. The binary exponent, saturating.
// 4. D normalised to its top bit and rounded once, denormals and overflow
//    included, by the same rounding as the decimal parse's ends of range.
HexFloatResult TryParseHexFloatText(std::string_view text) noexcept {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (end - p < 2 || p[0] != '0' || (p[1] | 0x20) != 'x') return ReadWord(p, end, negative);
  p += 2;

  detail::Uint128 held{0, 0};
  int heldDigits = 0;
  bool sticky = false;
  std::int64_t nibbles = 0;
  bool anyDigit = false;
  // A leading zero has no weight before the point and moves the rest one
  // place down after it; a held digit after the point does the same; a digit
  // past the held ones counts as a place before the point.
  const auto take = [&](unsigned digit, bool fraction) noexcept {
    if (heldDigits == 0 && digit == 0) {
      nibbles -= fraction;
    } else if (heldDigits < kHeldDigits) {
      held = {held.high << 4 | held.low >> 60, held.low << 4 | digit};
      ++heldDigits;
      nibbles -= fraction;
    } else {
      sticky |= digit != 0;
      nibbles += !fraction;
    }
  };
  for (unsigned digit; p != end && (digit = HexDigit(*p)) != kNotHex; ++p) {
    take(digit, false);
    anyDigit = true;
  }
  if (p != end && *p == '.') {
    for (++p; p != end && HexDigit(*p) != kNotHex; ++p) {
      take(HexDigit(*p), true);
      anyDigit = true;
    }
  }
  if (!anyDigit) return kSyntaxError;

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

  if (heldDigits == 0) return {Extended::FromParts(negative, 0, 0), HexFloatError::kNone};
  const unsigned shift = held.high != 0 ? static_cast<unsigned>(std::countl_zero(held.high))
                                        : 64 + static_cast<unsigned>(std::countl_zero(held.low));
  const detail::Uint128 normalised = detail::ShiftLeft(held, shift);
  // D = normalised / 2^shift, and normalised = (significand + rest / 2^64) * 2^64.
  std::int64_t lastBit = 64 - static_cast<std::int64_t>(shift) + 4 * nibbles + exponent;
  if (lastBit > kFarExponent) lastBit = kFarExponent;
  if (lastBit < -kFarExponent) lastBit = -kFarExponent;
  const Extended value =
      detail::RoundToExtended({normalised.high, normalised.low, sticky, static_cast<int>(lastBit)}, negative);
  if (value.exponentField() == kExponentFieldMax) return {{0, 0}, HexFloatError::kOverflow};
  if (value.exponentField() == 0 && value.significand == 0) return {{0, 0}, HexFloatError::kUnderflow};
  return {value, HexFloatError::kNone};
}

}  // namespace numtext
