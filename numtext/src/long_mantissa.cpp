#include "long_mantissa.h"

#include <bit>
#include <cstddef>

#include "digit_words.h"

namespace numtext::detail {
namespace {

// The exponent of the last significand bit of the largest finite value.
constexpr int kLargestExponent = static_cast<int>(kMaxFiniteExponentField) - kFieldToExponent;

// Rounds a value of 65 to 128 bits to a 64-bit significand, ties to even.
SoftExtended RoundWide(Uint128 value) noexcept {
  const unsigned shift = 64 - static_cast<unsigned>(std::countl_zero(value.high));
  std::uint64_t significand = ShiftRight(value, shift).low;
  // The dropped bits moved to the top, against one half there.
  const Uint128 dropped = ShiftLeft(value, 128 - shift);
  constexpr Uint128 kHalf{std::uint64_t{1} << 63, 0};
  int exponent = static_cast<int>(shift);
  if (kHalf < dropped || (dropped == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {significand, exponent};
}

// The largest significand whose product with ten stays below 2^67:
// (2^64 - 1) / 5 * 4 = (2^66 - 4) / 5, as 2^66 - 4 is a multiple of five.
constexpr std::uint64_t kTimesTenBelow67Bits = ~std::uint64_t{0} / 5 * 4;
// Whether floor(s / 4) + s, which is floor(5s / 4), rounds up, by the bit at
// s mod 8: fraction 3/4 at 3 and 7, a tie with an odd floor at 6. Repeated
// in every byte, so that a shift by s mod 64 reads the same bit.
constexpr std::uint64_t kFiveQuartersRoundUp = 0xC8C8C8C8C8C8C8C8u;
// Whether floor(s / 2) + floor(s / 8), which falls short of 5s/8 by less
// than one, takes one more to be 5s/8 rounded, by the bit at s mod 16: at
// s mod 8 = 1, 3, 5, 6 and 7 always (0xEA), at 4, a tie, when bit 3 of s
// makes the sum odd (0xFA). Repeated as above.
constexpr std::uint64_t kFiveEighthsRoundUp = 0xFAEAFAEAFAEAFAEAu;

// a + b + the bit (index mod 64) of table. On x86-64 one bt and one adc:
// the bit joins the sum in the cycle where a shift and a mask would take
// two more, on the chain of steps below.
[[gnu::always_inline]] inline std::uint64_t AddTableBit(std::uint64_t a, std::uint64_t b, std::uint64_t table,
                                                        std::uint64_t index) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  asm("btq %[index], %[table]\n\tadcq %[b], %[a]"
      : [a] "+r"(a)
      : [b] "r"(b), [table] "r"(table), [index] "r"(index)
      : "cc");
  return a;
#else
  return a + b + ((table >> (index & 63)) & 1);
#endif
}

// m * 10 rounded, for a normalised m. The product has 67 or 68 bits, so it
// is 5s/4 or 5s/8 rounded to an integer, two shifts and an add either way;
// neither rounding can carry out of 64 bits. This step is the whole cost of
// a long mantissa: no multiplication and no 128-bit arithmetic. A branch
// rather than a select: which case comes follows k log2(10) mod 1 along the
// digits, a pattern branch predictors learn, where a select would lengthen
// every step (2.4 against 4 cycles a digit, measured).
[[gnu::always_inline]] inline SoftExtended TimesTen(SoftExtended m) noexcept {
  const std::uint64_t s = m.significand;
  if (s > kTimesTenBelow67Bits) return {AddTableBit(s >> 1, s >> 3, kFiveEighthsRoundUp, s), m.exponent + 4};
  return {AddTableBit(s, s >> 2, kFiveQuartersRoundUp, s), m.exponent + 3};
}

// The digits in [p, end): all its bytes but the separator, if it stands
// among them. Counted in blocks of 64 bytes with a byte-wide count, a form
// compilers turn into vector compares: a count byte by byte took a quarter
// as many instructions as the steps themselves.
std::size_t DigitCount(const char* p, const char* end) noexcept {
  const auto length = static_cast<std::size_t>(end - p);
  std::size_t others = 0;
  for (; end - p >= 64; p += 64) {
    unsigned char block = 0;
    for (int i = 0; i < 64; ++i) block += !IsDigit(p[i]);
    others += block;
  }
  unsigned char tail = 0;
  for (; p != end; ++p) tail += !IsDigit(*p);
  return length - others - tail;
}

// m plus a digit, rounded, for m of at least 2^64 (exponent 1 or more).
inline SoftExtended PlusDigit(SoftExtended m, unsigned digit) noexcept {
  const Uint128 sum = Add(ShiftLeft({0, m.significand}, static_cast<unsigned>(m.exponent)), digit);
  return RoundWide(sum);
}

}  // namespace

bool AccumulateLongMantissa(std::uint64_t leading, const char* rest, const char* end, SoftExtended& m) noexcept {
  // 1. Exact while below 2^64.
  std::uint64_t exact = leading;
  bool rounded = false;
  const char* p = rest;
  for (; p != end && !rounded; ++p) {
    if (!IsDigit(*p)) continue;  // the separator
    const unsigned digit = static_cast<unsigned>(*p - '0');
    const Uint128 product = MultiplyFull(exact, 10);
    if (product.high != 0) {
      m = PlusDigit(RoundWide(product), digit);
      rounded = true;
    } else if (product.low + digit < product.low) {
      m = RoundWide(Add(Uint128{0, product.low}, digit));
      rounded = true;
    } else {
      exact = product.low + digit;
    }
  }
  if (!rounded) {
    m = SoftFromInteger(exact);
    return true;
  }

  // 2. m is at least 2^64 from here on, so its exponent is at least 1, and
  // each product adds 3 or 4 to it. A digit below half a unit in the last
  // place leaves m as it is; from exponent 2 on, the product's unit is 32 or
  // more and no digit reaches its half: that takes one digit at most.
  for (; p != end && m.exponent < 2; ++p) {
    if (!IsDigit(*p)) continue;
    const unsigned digit = static_cast<unsigned>(*p - '0');
    m = TimesTen(m);
    if (m.exponent <= 4 && digit != 0) m = PlusDigit(m, digit);
  }

  // 3. Only the number of the remaining digits counts now: m := m * 10
  // rounded, once for each. The exponent only grows, so an overflow shows
  // at the end as well as at the step where it happens, and where even the
  // smallest growth, 3 per digit, overflows, the steps need not be taken:
  // that also keeps the exponent within an int for any length of text.
  const std::size_t digits = DigitCount(p, end);
  if (digits > static_cast<std::size_t>((kLargestExponent - m.exponent) / 3)) return false;
  for (std::size_t left = digits; left != 0; --left) m = TimesTen(m);
  return m.exponent <= kLargestExponent;
}

}  // namespace numtext::detail
