#pragma once
// Digits eight at a time: the bytes of a text loaded into one 64-bit word,
// first byte lowest (byte_order.h), and tested or summed in all lanes at once
// with no branch per character (SWAR, SIMD within a register). The syntax
// scan and the quick pass both read their digits and the exponent with these.
#include <bit>
#include <cstdint>

#include "byte_order.h"

namespace numtext::detail {

// Below 2^64 whatever the digits, so an accumulator of this many is exact.
constexpr int kExactDigits = 19;

inline bool IsDigit(char c) noexcept { return static_cast<unsigned char>(c - '0') < 10; }

// Ten to the powers 0 to 19, all that fit 64 bits.
struct IntegerPowersOfTen {
  std::uint64_t value[kExactDigits + 1];
};
inline constexpr IntegerPowersOfTen kIntegerPowersOfTen = [] {
  IntegerPowersOfTen powers{};
  std::uint64_t power = 1;
  for (int k = 0; k <= kExactDigits; ++k, power *= 10) powers.value[k] = power;
  return powers;
}();

// The top bit of each byte of a word that is not 0 to 9; xor with '0' turns
// digit bytes into those values. 0x76 = 0x80 - 10: a low seven bits of 10 or
// more carry into the top bit, and a byte whose own top bit is set is no
// digit either; no carry crosses into the next byte.
//   "12a4" xor "0000" = lanes 01 02 51 04, the word 0x04510201
//   -> 0x00800000: lane 2, the "a", is no digit
template <class Word>
inline Word AboveNine(Word values) noexcept {
  constexpr Word kEachByte = static_cast<Word>(~Word{0}) / 0xFF;  // 0x0101...
  return (((values & (kEachByte * 0x7F)) + kEachByte * 0x76) | values) & (kEachByte * 0x80);
}

// How many of the word's bytes, from the first, are digits; 8 when all are.
//   "123.4567" -> 3: the "." (lane 3, 0x1E after the xor) is the first
//   non-digit, whose top bit is the lowest set one, bit 31
inline int LeadingDigitCount(std::uint64_t bytes) noexcept {
  const std::uint64_t notDigit = AboveNine(bytes ^ 0x3030303030303030u);
  return std::countr_zero(notDigit) / 8;  // 64 / 8 when all are digits
}

// The value of eight digit bytes, the first in the lowest byte. A zero byte
// counts as the digit 0, so fewer digits shifted to the top of the word give
// their own value.
//   "12345678": lanes 1 2 3 4 5 6 7 8
//   -> v * 10 + (v >> 8): the even lanes hold 12, 34, 56, 78
//   -> 12 * 10^6 + 34 * 10^4 + 56 * 10^2 + 78 = 12345678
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
//   "12345678901x" -> at the "x": one whole word of digits, then three
inline const char* SkipDigits(const char* p, const char* end) noexcept {
  for (; end - p >= 8; p += 8) {
    const int count = LeadingDigitCount(LoadLittle64(p));
    if (count < 8) return p + count;
  }
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// Adds the run of digits at p to the accumulator (which may wrap: callers
// count the digits) and returns where the run ends.
//   accumulator 7, "123.4567" -> accumulator 7123, at the ".": the word's
//   three digits shifted to its top read as 00000123
[[gnu::always_inline]] inline const char* AccumulateDigits(const char* p, const char* end,
                                                            std::uint64_t& accumulator) noexcept {
  const char* const begin = p;
  while (end - p >= 8) {
    const std::uint64_t bytes = LoadLittle64(p);
    const int count = LeadingDigitCount(bytes);
    if (count == 0) return p;
    // Shifting the digits to the top of the word puts zero digits before them.
    const std::uint64_t aligned = count == 8 ? bytes : bytes << (8 * (8 - count));
    accumulator = accumulator * kIntegerPowersOfTen.value[count] + EightDigitsValue(aligned);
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
//   "1e+05" -> "e+05";  "1e5" -> four zero bytes
inline std::uint32_t LastFourBytes(const char* begin, const char* end) noexcept {
  static constexpr char kNone[4] = {};
  return LoadLittle32(end - begin >= 5 ? end - 4 : kNone);
}

// The usual exponent, "e" or "E", a sign and two digits, read from the last
// four bytes of the text without a branch: they are at hand before the digits
// in front of them have been counted.
//   "...e-07" -> {-7, true};  "...E+12" -> {12, true};
//   "1.5e7" (".5e7") or "1e+7x" ("e+7x") -> not present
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

}  // namespace numtext::detail
