// The integer model of extended multiplication and division must give the
// x87's bits, since both paths produce the digits the user sees: checked
// against exact arithmetic on any processor, and against the x87 itself where
// there is one, in one typed test over both.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "exact_extended.h"
#include "extended_values.h"
#include "numtext/extended.h"
#include "numtext/scale.h"
#include "random_extended.h"
#include "reference_arithmetic.h"
#include "rounded_steps.h"
#include "soft_extended.h"

namespace {

using numtext::Extended;
using numtext::detail::SoftExtended;
using vexotest::HexBits;
using vexotest::RandomSignificand;

Extended Of(SoftExtended value) { return numtext::detail::SoftToBits(value, false); }

// Positive operands within 2^32 of 1, so that products and quotients stay
// far inside the normal range, where the model needs no bounds.
std::vector<Extended> RandomOperands(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Extended> operands;
  for (std::size_t i = 0; i < count; ++i)
    operands.push_back(Extended::FromParts(false, 16383 + random() % 64 - 32, RandomSignificand(random)));
  return operands;
}

// The model against a reference that rounds once: the exact arithmetic, and
// the x87 itself where there is one.
template <class Arithmetic>
class SoftExtendedReference : public testing::Test {};
TYPED_TEST_SUITE(SoftExtendedReference, vexotest::ReferenceArithmetics, vexotest::ReferenceArithmeticNames);

TYPED_TEST(SoftExtendedReference, MultiplyAndDivideRoundAsTheReference) {
  const vexotest::RandomRun run = vexotest::PerArithmetic<TypeParam>({40000, 7}, {400000, 7});
  const std::vector<Extended> operands = RandomOperands(static_cast<std::size_t>(run.count), run.seed);
  for (std::size_t i = 0; i + 1 < operands.size(); i += 2) {
    const Extended a = operands[i], b = operands[i + 1];
    const SoftExtended sa = numtext::detail::SoftFromBits(a), sb = numtext::detail::SoftFromBits(b);
    ASSERT_EQ(Of(numtext::detail::SoftMultiply(sa, sb)), TypeParam::Multiply(a, b)) << HexBits(a) << " * " << HexBits(b);
    ASSERT_EQ(Of(numtext::detail::SoftDivide(sa, sb)), TypeParam::Divide(a, b)) << HexBits(a) << " / " << HexBits(b);
  }
}

// The 128-by-64-bit division that runs where the processor has no such
// instruction (it also makes the reciprocals of the tables at compile time)
// against the compiler's own 128-bit division: dividends just below the
// divisor times 2^64, divisors whose halves make the quotient digit estimate
// too high, and random ones.
TEST(WideDivision, TheSchoolbookDivisionMatchesTheCompilers) {
  std::mt19937_64 random(19);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t divisor = RandomSignificand(random);
    switch (i % 4) {
      case 0: divisor = (divisor & 0xFFFFFFFF00000000u) | (random() % 3); break;                    // low half tiny
      case 1: divisor = (divisor & 0xFFFFFFFF00000000u) | (0xFFFFFFFFu - random() % 3); break;      // low half full
      case 2: divisor = (std::uint64_t{0x80000000u + random() % 3} << 32) | (random() & 0xFFFFFFFFu); break;
      default: break;
    }
    std::uint64_t high;
    switch (random() % 3) {
      case 0: high = divisor - 1 - random() % 4; break;
      case 1: high = random() % 4; break;
      default: high = random() % divisor; break;
    }
    const std::uint64_t low = random() % 2 == 0 ? random() : ~std::uint64_t{0} - random() % 4;
    const unsigned __int128 dividend = static_cast<unsigned __int128>(high) << 64 | low;
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = numtext::detail::DividePortably(high, low, divisor, remainder);
    ASSERT_EQ(quotient, static_cast<std::uint64_t>(dividend / divisor)) << std::hex << high << ':' << low << " / " << divisor;
    ASSERT_EQ(remainder, static_cast<std::uint64_t>(dividend % divisor)) << std::hex << high << ':' << low << " / " << divisor;
    std::uint64_t wideRemainder = 0;
    ASSERT_EQ(numtext::detail::DivideWide(high, low, divisor, wideRemainder), quotient);
    ASSERT_EQ(wideRemainder, remainder);
  }
}

// Multiplying by the reciprocal gives what the division gives, for every
// power of ten the scaling divides by: random dividends, whole numbers of up
// to 19 digits, and exact multiples of the power, whose quotients are exact
// and so take the division itself.
TEST(SoftExtended, DivisionByReciprocalMatchesTheDivision) {
  std::mt19937_64 random(17);
  std::vector<Extended> powers;
  for (std::size_t k = 1; k < 32; ++k) powers.push_back(numtext::detail::kPowersLow[k]);
  for (std::size_t k = 1; k < 16; ++k) powers.push_back(numtext::detail::kPowersMid[k]);
  for (std::size_t k = 1; k < 10; ++k) powers.push_back(numtext::detail::kPowersHigh[k]);
  for (const Extended& power : powers) {
    const SoftExtended b = numtext::detail::SoftFromBits(power);
    const numtext::detail::Uint128 reciprocal = numtext::detail::WideReciprocalOf(b.significand);
    for (int i = 0; i < 20000; ++i) {
      SoftExtended a{};
      switch (i % 3) {
        case 0: a = {RandomSignificand(random), 0}; break;
        case 1: a = numtext::detail::SoftFromInteger(1 + random() % 10000000000000000000u); break;
        default: {
          // The power's significand without its trailing zero bits, times a small odd number.
          const std::uint64_t odd = b.significand >> std::countr_zero(b.significand);
          const std::uint64_t factor = 1 + 2 * (random() % 64);
          a = numtext::detail::SoftFromInteger(odd <= ~std::uint64_t{0} / factor ? odd * factor : odd);
        }
      }
      ASSERT_EQ(Of(numtext::detail::SoftDivideByReciprocal(a, b, reciprocal)), Of(numtext::detail::SoftDivide(a, b)))
          << std::hex << a.significand << " / " << b.significand;
    }
    // For an odd divisor, dividends whose remainder is one from half the
    // divisor or from zero or the divisor: the quotient lies within the
    // reciprocal's error of a rounding boundary.
    if (b.significand % 2 == 0) continue;
    std::uint64_t inverse = b.significand;
    for (int i = 0; i < 6; ++i) inverse *= 2 - b.significand * inverse;
    const std::uint64_t half = b.significand / 2;
    for (const std::uint64_t remainder : {half, half + 1, std::uint64_t{1}, b.significand - 1}) {
      // quotient * divisor + remainder = dividend * 2^64
      const std::uint64_t quotient = (0 - remainder) * inverse;
      const unsigned __int128 dividend = static_cast<unsigned __int128>(quotient) * b.significand + remainder;
      const SoftExtended a{static_cast<std::uint64_t>(dividend >> 64), 0};
      if ((a.significand >> 63) == 0) continue;
      ASSERT_EQ(Of(numtext::detail::SoftDivideByReciprocal(a, b, reciprocal)), Of(numtext::detail::SoftDivide(a, b)))
          << std::hex << a.significand << " / " << b.significand << " near a boundary";
    }
  }
}

// Values and powers that keep every step of the scaling in the normal range,
// where the quick steps serve the general form and the short parse.
struct ScalingCase {
  Extended x;
  int n;
};

std::vector<ScalingCase> NormalRangeScalings(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<ScalingCase> cases;
  for (std::size_t i = 0; i < count; ++i) {
    const Extended x = Extended::FromParts(false, 1 + random() % 32766, RandomSignificand(random));
    const int binaryExponent = static_cast<int>(x.exponentField()) - 16383;
    const int lowest = std::max(-4930 - binaryExponent * 30103 / 100000, -numtext::kMaxScaleMagnitude);
    const int highest = std::min(4930 - binaryExponent * 30103 / 100000, numtext::kMaxScaleMagnitude);
    cases.push_back({x, lowest + static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1))});
  }
  return cases;
}

// The quick steps against the scaling that rounds for the whole range.
TEST(SoftExtended, ScalingMatchesTheFullRangeScalingInTheNormalRange) {
  for (const ScalingCase& c : NormalRangeScalings(100000, 11)) {
    ASSERT_EQ(Of(numtext::detail::SoftScaleByPowerOfTen(numtext::detail::SoftFromBits(c.x), c.n)),
              numtext::ScaleByPowerOfTen(c.x, c.n))
        << HexBits(c.x) << " scaled by 1e" << c.n;
  }
}

TEST(SoftExtended, RoundsToIntegerWithTiesToEven) {
  // numerator * 2^-halvings, exactly.
  const auto value = [](std::uint64_t numerator, int halvings) {
    SoftExtended soft = numtext::detail::SoftFromInteger(numerator);
    soft.exponent -= halvings;
    return soft;
  };
  struct Case {
    SoftExtended value;
    std::int64_t expected;
  };
  const Case cases[] = {
      {value(1, 1), 0},
      {value(3, 1), 2},
      {value(5, 1), 2},
      {{0x9FFFFFFFFFFFFFFF, -62}, 2},  // one unit below 2.5
      {{0xA000000000000001, -62}, 3},  // one unit above 2.5
      {value(2000000000000000001, 1), 1000000000000000000},
      {value(246913578024691357, 1), 123456789012345678},
      {value(1, 2), 0},
      {value(3, 2), 1},
      {value(std::uint64_t{1} << 62, 0), std::int64_t{1} << 62},
      {{0x8000000000000001, -64}, 1},  // just above one half, in the lowest place there is
      {{0x8000000000000000, -64}, 0},  // one half
      {{0xFFFFFFFFFFFFFFFF, -65}, 0},  // just below one half
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numtext::detail::SoftRoundToInteger(c.value), c.expected)
        << std::hex << c.value.significand << " * 2^" << std::dec << c.value.exponent;
  }
}

// The quick steps against the model of the scaling's steps.
TYPED_TEST(SoftExtendedReference, ScalingMatchesTheModelAcrossTheNormalRange) {
  const vexotest::RandomRun run = vexotest::PerArithmetic<TypeParam>({20000, 11}, {100000, 11});
  for (const ScalingCase& c : NormalRangeScalings(static_cast<std::size_t>(run.count), run.seed)) {
    ASSERT_EQ(Of(numtext::detail::SoftScaleByPowerOfTen(numtext::detail::SoftFromBits(c.x), c.n)),
              vexotest::ScaledInSteps<TypeParam>(c.x, c.n))
        << HexBits(c.x) << " scaled by 1e" << c.n;
  }
}

}  // namespace
