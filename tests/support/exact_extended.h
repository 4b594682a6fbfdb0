#pragma once
// Exact arithmetic on extended values, with no floating point: a result is
// worked out as a fraction of big integers and rounded once, as the x87 rounds
// with 64-bit precision, rounding to nearest and every exception masked. The
// reference for the nearest value to a decimal text and for each rounded step
// of the conversions, on any processor.
//   Nearest("0.1")                        -> {0xCCCCCCCCCCCCCCCD, 0x3FFB}
//   Nearest("4e-4951")                    -> {1, 0}, the smallest denormal
//   Nearest("1e5000")                     -> infinity
//   ExactProduct(smallest normal, 0.5)    -> {0x4000000000000000, 0}
#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

#include "numtext/extended.h"

namespace vexotest {

// A nonnegative integer of any size.
class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);

  bool IsZero() const noexcept { return limbs_.empty(); }
  // The number of significant bits, 0 for zero.
  long BitLength() const noexcept;

  BigUnsigned& MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
  BigUnsigned& MultiplyByPowerOfTen(unsigned exponent);
  BigUnsigned& ShiftLeft(unsigned long bits);
  BigUnsigned& operator+=(const BigUnsigned& other);
  // other must not exceed *this.
  BigUnsigned& operator-=(const BigUnsigned& other);
  friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);

  // The quotient by divisor, which must be below 2^64; *this keeps the
  // remainder.
  std::uint64_t DivideKeepingRemainder(const BigUnsigned& divisor);

  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) noexcept;
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) noexcept = default;
  // a * 2^aShift against b * 2^bShift, without making either.
  static std::strong_ordering CompareShifted(const BigUnsigned& a, long aShift, const BigUnsigned& b, long bShift) noexcept;

 private:
  // Bits from .. from + 63, those below bit 0 being zero.
  std::uint64_t Window64(long from) const noexcept;
  void Trim() noexcept;

  std::vector<std::uint32_t> limbs_;  // lowest first, no zero limb on top
};

// numerator / denominator * 2^exponent with the given sign, rounded to the
// nearest extended value, ties to even; below the normal range to a
// denormal rounded once at its own last place, past the largest finite value
// to infinity. A zero numerator gives zero of that sign.
numtext::Extended RoundExactly(bool negative, BigUnsigned numerator, BigUnsigned denominator, long exponent);

// The value nearest to a decimal text: an optional sign, digits with at most
// one ".", an optional exponent ("e" or "E", an optional sign, digits).
// Throws std::invalid_argument for any other text.
numtext::Extended Nearest(std::string_view text);

// a * b, a / b and a + b, each rounded once. The operands are finite values,
// denormals and pseudo-denormals included, or infinities; std::invalid_argument
// for a NaN, an unnormal, 0 * infinity, a division by zero or infinity /
// infinity. The sum takes operands of one sign only.
numtext::Extended ExactProduct(numtext::Extended a, numtext::Extended b);
numtext::Extended ExactQuotient(numtext::Extended a, numtext::Extended b);
numtext::Extended ExactSum(numtext::Extended a, numtext::Extended b);

// |x| * 10^k for a finite x, split into its integer part, which must be
// below 2^64, and how the fraction compares with one half.
struct ScaledMagnitude {
  std::uint64_t integerPart;
  std::strong_ordering fractionVersusHalf;
  bool fractionIsZero;
};
ScaledMagnitude ScaleMagnitudeExactly(numtext::Extended x, int k);

}  // namespace vexotest
