#include "long_mantissa.h"

#include <bit>

namespace numtext::detail {
namespace {

inline bool IsDigit(char c) noexcept { return static_cast<unsigned char>(c - '0') < 10; }

// The exponent of the last significand bit of the largest finite value.
constexpr int kLargestExponent = 0x7FFE - kFieldToExponent;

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

// m * 10 rounded, for a normalised m: the product has 67 or 68 bits. Written
// without branches: the rounding depends on the digits.
inline SoftExtended TimesTen(SoftExtended m) noexcept {
  const Uint128 product = MultiplyFull(m.significand, 10);
  const unsigned shift = 3 + static_cast<unsigned>(product.high >> 3);
  const std::uint64_t lastKept = (product.low >> shift) & 1;
  const Uint128 rounded = ShiftRight(Add(product, (std::uint64_t{1} << (shift - 1)) - 1 + lastKept), shift);
  if (rounded.high != 0) return {std::uint64_t{1} << 63, m.exponent + static_cast<int>(shift) + 1};
  return {rounded.low, m.exponent + static_cast<int>(shift)};
}

// m plus a digit, rounded, for m of at least 2^64 (exponent 1 or more).
inline SoftExtended PlusDigit(SoftExtended m, unsigned digit) noexcept {
  const Uint128 sum = Add(ShiftLeft({0, m.significand}, static_cast<unsigned>(m.exponent)), digit);
  const SoftExtended rounded = RoundWide(sum);
  return rounded;
}

}  // namespace

bool AccumulateLongMantissa(std::uint64_t leading, const char* rest, const char* end, SoftExtended& m) noexcept {
  std::uint64_t exact = leading;  // below 2^64 nothing has rounded yet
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
  // m is at least 2^64 from here on, so its exponent is at least 1.
  for (; p != end; ++p) {
    if (!IsDigit(*p)) continue;
    const unsigned digit = static_cast<unsigned>(*p - '0');
    m = TimesTen(m);
    // A digit below half a unit in the last place leaves m as it is.
    if (m.exponent <= 4 && digit != 0) m = PlusDigit(m, digit);
    if (m.exponent > kLargestExponent) return false;
  }
  return true;
}

}  // namespace numtext::detail
