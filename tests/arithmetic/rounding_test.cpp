// The rounding at the ends of the range (rounding.h): a result below the
// normal range becomes a denormal rounded once at its own last place, one
// past the largest finite value infinity. Checked against exact arithmetic on
// any processor, and against the x87's own multiply and divide where there is
// one, in one typed test over both.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "exact_extended.h"
#include "extended_values.h"
#include "random_extended.h"
#include "reference_arithmetic.h"
#include "rounding.h"

namespace {

using numtext::Extended;
using numtext::detail::SoftExtended;
using vexotest::Bits;
using vexotest::HexBits;
using vexotest::kLeadingBit;

SoftExtended Soft(Extended x) {
  SoftExtended value{};
  EXPECT_TRUE(numtext::detail::SoftFromFinite(x, value)) << HexBits(x);
  return value;
}

Extended Multiplied(Extended a, Extended b) {
  return numtext::detail::MultiplyRounded(Soft(a), Soft(b), a.negative() != b.negative());
}

Extended Divided(Extended a, Extended b) {
  return numtext::detail::DivideRounded(Soft(a), Soft(b), a.negative() != b.negative());
}

// value * 2^binaryScale for a value that fits 64 bits, exactly, as a normal
// encoding.
Extended Scaled(std::uint64_t value, int binaryScale) {
  const int shift = std::countl_zero(value);
  return Extended::FromParts(false, static_cast<unsigned>(16383 + 63 - shift + binaryScale), value << shift);
}

constexpr int kLowestBinaryExponent = -16445;  // of the smallest denormal
constexpr int kNormalBorder = -16382;          // of the smallest normal value
constexpr int kOverflowBorder = 16384;         // of the first power of two past the largest finite value

// A finite nonzero operand with the binary exponent of its leading one bit
// near binaryExponent (a denormal when that lies low enough), a random sign.
Extended OperandAbout(int binaryExponent, std::mt19937_64& random) {
  const bool negative = (random() & 1) != 0;
  const std::uint64_t significand = vexotest::RandomSignificand(random);
  if (binaryExponent < kNormalBorder) {
    const int shift = std::min(kNormalBorder - binaryExponent, 63);
    return Extended::FromParts(negative, 0, significand >> shift);
  }
  // A pseudo-denormal now and then where the smallest normal value would be.
  if (binaryExponent == kNormalBorder && random() % 4 == 0) return Extended::FromParts(negative, 0, significand);
  return Extended::FromParts(negative, static_cast<unsigned>(std::min(binaryExponent + 16383, 32766)), significand);
}

// The binary exponent a result aims at: deep among the denormals, at the
// border of the normal range, or at overflow.
int RandomTarget(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return kLowestBinaryExponent - 3 + static_cast<int>(random() % 66);
    case 1: return kLowestBinaryExponent - 70 + static_cast<int>(random() % 70);
    case 2: return kNormalBorder - 1 + static_cast<int>(random() % 2);
    default: return kOverflowBorder - 2 + static_cast<int>(random() % 3);
  }
}

// Operand pairs whose product (or quotient) lies at an end of the range.
// Half of them are tuned so that the result's significand lies within a few
// units of a power of two, which puts it right at the border it aims at.
struct Pair {
  Extended a, b;
};

std::vector<Pair> PairsAtTheEnds(std::size_t count, bool forDivision, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Pair> pairs;
  while (pairs.size() < count) {
    const int target = RandomTarget(random);
    // a's exponent where b's can still be an encoding.
    const int lowest = forDivision ? std::max(target + kNormalBorder, -16445) : std::max(target - 16383, -16445);
    const int highest = forDivision ? std::min(target + 16383, 16383) : std::min(target + 16382, 16383);
    if (lowest > highest) continue;
    const int exponentA = lowest + static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1));
    Extended a = OperandAbout(exponentA, random);
    const int binaryA = static_cast<int>(std::max(a.exponentField(), 1u)) - 16383 - std::countl_zero(a.significand);
    Extended b = OperandAbout(forDivision ? binaryA - target : target - binaryA, random);
    if (random() % 2 == 0 && a.exponentField() != 0 && b.exponentField() != 0) {
      // b's significand so that a * b or a / b is 2^k within a few units.
      const auto delta = static_cast<std::int64_t>(random() % 7) - 3;
      std::uint64_t tuned = forDivision ? a.significand : static_cast<std::uint64_t>(
                                                              (static_cast<unsigned __int128>(1) << 127) / a.significand);
      tuned += static_cast<std::uint64_t>(delta);
      if ((tuned >> 63) != 0) b.significand = tuned;
    }
    pairs.push_back({a, b});
  }
  return pairs;
}

// The library's rounding against a reference that rounds once: the exact
// arithmetic, and the x87's own multiply and divide where there is one.
template <class Arithmetic>
class RoundingReference : public testing::Test {};
TYPED_TEST_SUITE(RoundingReference, vexotest::ReferenceArithmetics, vexotest::ReferenceArithmeticNames);

TYPED_TEST(RoundingReference, ProductsAtTheEndsRoundAsTheReference) {
  const vexotest::RandomRun run = vexotest::PerArithmetic<TypeParam>({20000, 23}, {200000, 37});
  for (const Pair& p : PairsAtTheEnds(static_cast<std::size_t>(run.count), false, run.seed)) {
    ASSERT_EQ(Multiplied(p.a, p.b), TypeParam::Multiply(p.a, p.b)) << HexBits(p.a) << " * " << HexBits(p.b);
  }
}

TYPED_TEST(RoundingReference, QuotientsAtTheEndsRoundAsTheReference) {
  const vexotest::RandomRun run = vexotest::PerArithmetic<TypeParam>({20000, 29}, {200000, 41});
  for (const Pair& p : PairsAtTheEnds(static_cast<std::size_t>(run.count), true, run.seed)) {
    ASSERT_EQ(Divided(p.a, p.b), TypeParam::Divide(p.a, p.b)) << HexBits(p.a) << " / " << HexBits(p.b);
  }
}

// RoundToExtended alone: significand, the 64 bits after it and a sticky bit,
// at exponents among the denormals (down to where all of it is shifted out),
// at the border and at overflow.
TEST(Rounding, RoundToExtendedRoundsTheUnroundedValueExactly) {
  std::mt19937_64 random(31);
  for (int i = 0; i < 20000; ++i) {
    numtext::detail::UnroundedResult value{};
    value.significand = vexotest::RandomSignificand(random);
    switch (random() % 4) {
      case 0: value.rest = 0; break;
      case 1: value.rest = kLeadingBit; break;  // exactly one half
      case 2: value.rest = kLeadingBit - 1 + random() % 3; break;
      default: value.rest = random(); break;
    }
    value.sticky = random() % 2 == 0;
    // The exponent of the significand's last bit.
    const int lastPlace = kLowestBinaryExponent;
    switch (random() % 3) {
      case 0: value.exponent = lastPlace - static_cast<int>(random() % 140); break;
      case 1: value.exponent = lastPlace - 2 + static_cast<int>(random() % 4); break;
      default: value.exponent = kOverflowBorder - 64 - 2 + static_cast<int>(random() % 4); break;
    }
    const bool negative = random() % 2 == 0;
    // (significand 2^64 + rest) 2 + sticky, in units of 2^(exponent - 65):
    // the sticky bit stands for any amount below one unit of rest.
    vexotest::BigUnsigned numerator(value.significand);
    numerator.ShiftLeft(64);
    numerator += vexotest::BigUnsigned(value.rest);
    numerator.ShiftLeft(1);
    numerator += vexotest::BigUnsigned(value.sticky ? 1 : 0);
    const Extended expected = vexotest::RoundExactly(negative, numerator, vexotest::BigUnsigned(1), value.exponent - 65);
    ASSERT_EQ(numtext::detail::RoundToExtended(value, negative), expected)
        << std::hex << value.significand << ':' << value.rest << (value.sticky ? "+" : "") << " * 2^" << std::dec
        << value.exponent;
  }
}

// Borders named one by one.
struct BorderRow {
  const char* label;
  Extended a;
  char operation;  // '*' or '/'
  Extended b;
  Extended expected;

  friend void PrintTo(const BorderRow& row, std::ostream* os) { *os << row.label; }
};

class RoundingBorderTest : public testing::TestWithParam<BorderRow> {};

TEST_P(RoundingBorderTest, GivesTheseBits) {
  const BorderRow& row = GetParam();
  EXPECT_EQ(row.operation == '*' ? Multiplied(row.a, row.b) : Divided(row.a, row.b), row.expected);
}

constexpr Extended kHalf = Bits(0x3FFE, kLeadingBit);
constexpr Extended kTwo = Bits(0x4000, kLeadingBit);
constexpr Extended kThree = Bits(0x4000, 0xC000000000000000);
constexpr Extended kJustAboveOne = Bits(0x3FFF, kLeadingBit + 1);     // 1 + 2^-63
constexpr Extended kJustBelowOne = Bits(0x3FFE, ~std::uint64_t{0});   // 1 - 2^-64
constexpr Extended kTwoBelowOne = Bits(0x3FFE, ~std::uint64_t{0} - 1);  // 1 - 2^-63
// (2^65 - 1) = 31 * 1190112520884487201: the two factors times powers of two
// make exactly the largest finite value plus half a unit.
const Extended kHalfUnitPastTheLargest[2] = {Scaled(31, 8000), Scaled(1190112520884487201, 16319 - 8000)};

const BorderRow kBorderRows[] = {
    {"half the smallest denormal ties to even: zero", vexotest::kSmallestDenormal, '*', kHalf, vexotest::kZero},
    {"just above half of it rounds up to it", vexotest::kSmallestDenormal, '*', vexotest::NextAwayFromZero(kHalf),
     vexotest::kSmallestDenormal},
    {"one and a half units tie to two", Bits(0x8000, 3), '*', kHalf, Bits(0x8000, 2)},
    {"the largest denormal times 1 + 2^-63 rounds up to the smallest normal", vexotest::kLargestDenormal, '*',
     kJustAboveOne, vexotest::kSmallestNormal},
    {"the smallest normal times 1 - 2^-64 ties to the even smallest normal", vexotest::kSmallestNormal, '*',
     kJustBelowOne, vexotest::kSmallestNormal},
    {"the smallest normal times 1 - 2^-63 is the largest denormal", vexotest::kSmallestNormal, '*', kTwoBelowOne,
     vexotest::kLargestDenormal},
    {"the smallest normal halved is exact", vexotest::kSmallestNormal, '*', kHalf, Bits(0x0000, 0x4000000000000000)},
    {"a pseudo-denormal weighs as the smallest normal", Bits(0x0000, kLeadingBit), '*', kTwo, Bits(0x0002, kLeadingBit)},
    {"the largest finite value times 1 + 2^-63 overflows", vexotest::kLargestFinite, '*', kJustAboveOne,
     vexotest::kInfinity},
    {"the largest finite value times 1 - 2^-64 rounds to one unit below it", vexotest::kLargestFinite, '*',
     kJustBelowOne, Bits(0x7FFE, ~std::uint64_t{0} - 1)},
    {"half a unit past the largest finite value ties to even: infinity", kHalfUnitPastTheLargest[0], '*',
     vexotest::Negated(kHalfUnitPastTheLargest[1]), vexotest::Negated(vexotest::kInfinity)},
    {"the smallest normal divided by 1 + 2^-63 is the largest denormal", vexotest::kSmallestNormal, '/',
     kJustAboveOne, vexotest::kLargestDenormal},
    {"two units divided by three round to one", Bits(0x0000, 2), '/', kThree, vexotest::kSmallestDenormal},
    {"one unit divided by three rounds to zero", Bits(0x8000, 1), '/', kThree, vexotest::kNegativeZero},
    {"three units halved tie to two", Bits(0x0000, 3), '/', kTwo, Bits(0x0000, 2)},
    {"five units halved tie to two", Bits(0x0000, 5), '/', kTwo, Bits(0x0000, 2)},
    {"the largest finite value divided by 1 - 2^-64 is 2^16384: infinity", vexotest::kLargestFinite, '/',
     kJustBelowOne, vexotest::kInfinity},
};
INSTANTIATE_TEST_SUITE_P(Borders, RoundingBorderTest, testing::ValuesIn(kBorderRows));

TYPED_TEST(RoundingReference, GivesTheBitsOfEveryBorderRow) {
  for (const BorderRow& row : kBorderRows) {
    EXPECT_EQ(row.operation == '*' ? TypeParam::Multiply(row.a, row.b) : TypeParam::Divide(row.a, row.b),
              row.expected)
        << row.label;
  }
}

}  // namespace
