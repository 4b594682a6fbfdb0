// Power-of-ten scaling: its table powers, the order of its rounded steps, each
// class of operand, the ends of the range and its limits. The steps are
// checked against exact arithmetic everywhere, and against the x87 doing the
// same steps where there is one, in one typed test over both.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "exact_extended.h"
#include "extended_values.h"
#include "numtext/scale.h"
#include "random_extended.h"
#include "reference_arithmetic.h"
#include "rounded_steps.h"

namespace {

using numtext::Extended;
using numtext::ScaleByPowerOfTen;
using vexotest::Bits;
using vexotest::FromDouble;
using vexotest::HexBits;
using vexotest::kOne;
using vexotest::Nearest;
using vexotest::Negated;
using vexotest::OperandClass;

Extended NearestPower(int k) { return Nearest("1e" + std::to_string(k)); }

Extended ExactlyInSteps(Extended x, int n) { return vexotest::ScaledInSteps<vexotest::ExactArithmetic>(x, n); }

std::vector<int> TablePowers() {
  std::vector<int> powers;
  for (int k = 0; k <= 31; ++k) powers.push_back(k);
  for (int j = 1; j <= 15; ++j) powers.push_back(32 * j);
  for (int j = 1; j <= 9; ++j) powers.push_back(512 * j);
  return powers;
}

class TablePowerTest : public testing::TestWithParam<int> {};

TEST_P(TablePowerTest, MultipliesByTheValueNearestThePower) {
  const int k = GetParam();
  EXPECT_EQ(ScaleByPowerOfTen(kOne, k), NearestPower(k));
}

TEST_P(TablePowerTest, DividesByTheSameValue) {
  const int k = GetParam();
  const Extended power = NearestPower(k);
  EXPECT_EQ(ScaleByPowerOfTen(kOne, -k), vexotest::ExactQuotient(kOne, power));
  EXPECT_EQ(ScaleByPowerOfTen(FromDouble(-3), -k), vexotest::ExactQuotient(FromDouble(-3), power));
}

INSTANTIATE_TEST_SUITE_P(AllTablePowers, TablePowerTest, testing::ValuesIn(TablePowers()),
                         [](const testing::TestParamInfo<int>& info) { return "1e" + std::to_string(info.param); });

TEST(ScaleByPowerOfTen, RoundsEachStepInTheDocumentedOrder) {
  // 10 x 10^32: one unit above the value nearest 10^33.
  EXPECT_EQ(ScaleByPowerOfTen(kOne, 33), vexotest::NextAwayFromZero(NearestPower(33)));
  // 10^16 x 10^384: one unit below the value nearest 10^400.
  EXPECT_EQ(ScaleByPowerOfTen(kOne, 400), vexotest::NextTowardZero(NearestPower(400)));
  for (int n : {33, 400, 4999, -33, -400, -4000, -4999, 5119, -5119, 1000, -1000, 4932, -4931}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ScaleByPowerOfTen(kOne, n), ExactlyInSteps(kOne, n));
    EXPECT_EQ(ScaleByPowerOfTen(FromDouble(-7), n), ExactlyInSteps(FromDouble(-7), n));
  }
}

TEST(ScaleByPowerOfTen, MatchesTheStepsForRandomValuesAndExponents) {
  std::mt19937_64 random(0x5EED0007);
  for (int i = 0; i < 2000; ++i) {
    const Extended x = Extended::FromParts(false, 1 + random() % 32766, random() | vexotest::kLeadingBit);
    const int n = static_cast<int>(random() % 10239) - 5119;
    ASSERT_EQ(ScaleByPowerOfTen(x, n), ExactlyInSteps(x, n)) << HexBits(x) << " n=" << n;
  }
}

// A power of ten that takes x's magnitude, about 2^binaryExponent, to about
// 2^target; within the tables' reach.
int PowerTowards(int binaryExponent, int target) {
  const int n = static_cast<int>(std::lround((target - binaryExponent) * 0.30102999566398120));
  return std::clamp(n, -numtext::kMaxScaleMagnitude, numtext::kMaxScaleMagnitude);
}

// The binary exponent of a finite nonzero value's leading one bit.
int BinaryExponent(Extended x) {
  const int field = x.exponentField() == 0 ? 1 : static_cast<int>(x.exponentField());
  return field - 16383 - std::countl_zero(x.significand);
}

// Powers of ten for x: half of them anywhere in the tables' range, half
// aiming the result at the denormals, at the border of the normal range or
// at overflow, where the integer arithmetic leaves its quick path.
int RandomPower(Extended x, std::mt19937_64& random) {
  if (random() % 2 == 0 || x.significand == 0) return static_cast<int>(random() % 10239) - 5119;
  const int exponent = x.exponentField() == 0x7FFF ? 0 : BinaryExponent(x);
  switch (random() % 3) {
    case 0: return PowerTowards(exponent, -16445 - 3 + static_cast<int>(random() % 70));  // denormal
    case 1: return PowerTowards(exponent, -16382 + static_cast<int>(random() % 3) - 1);   // the border
    default: return PowerTowards(exponent, 16383 + static_cast<int>(random() % 3) - 1);   // overflow
  }
}

struct ClassRow {
  const char* label;
  Extended x;
  int n;
  Extended expected;

  friend void PrintTo(const ClassRow& row, std::ostream* os) { *os << row.label << " (n=" << row.n << ")"; }
};

class ScaleClassTest : public testing::TestWithParam<ClassRow> {};

TEST_P(ScaleClassTest, GivesTheseBits) {
  const ClassRow& row = GetParam();
  EXPECT_EQ(ScaleByPowerOfTen(row.x, row.n), row.expected);
}

const ClassRow kClassRows[] = {
    {"zero keeps its sign", vexotest::kNegativeZero, 100, vexotest::kNegativeZero},
    {"zero divided stays zero", vexotest::kZero, -4000, vexotest::kZero},
    {"infinity stays infinity", vexotest::kInfinity, -5119, vexotest::kInfinity},
    {"negative infinity too", Negated(vexotest::kInfinity), 300, Negated(vexotest::kInfinity)},
    {"a quiet NaN passes with its payload", Bits(0x7FFF, 0xC000000000001234), 5, Bits(0x7FFF, 0xC000000000001234)},
    {"a signalling NaN comes out quiet", Bits(0xFFFF, 0x8000000000001234), -5, Bits(0xFFFF, 0xC000000000001234)},
    {"a pseudo-infinity is refused", Bits(0x7FFF, 0), 1, vexotest::kIndefinite},
    {"a pseudo-NaN is refused", Bits(0x7FFF, 0x4000000000000001), 1, vexotest::kIndefinite},
    {"an unnormal is refused", Bits(0x3FFF, 0x4000000000000000), 1, vexotest::kIndefinite},
    {"a pseudo-zero is refused", Bits(0x4000, 0), -1, vexotest::kIndefinite},
    {"the smallest denormal times ten", vexotest::kSmallestDenormal, 1, Bits(0x0000, 10)},
    {"a pseudo-denormal weighs as exponent field 1", Bits(0x0000, 0x8000000000000000), 1,
     Bits(0x0004, 0xA000000000000000)},
    {"a tenth of the smallest denormal is zero", vexotest::kSmallestDenormal, -1, vexotest::kZero},
    {"half the smallest denormal ties to even: zero", Bits(0x0000, 5), -1, vexotest::kZero},
    {"one and a half units tie to even: two", Bits(0x8000, 15), -1, Bits(0x8000, 2)},
    {"two and a half units tie to even: two", Bits(0x0000, 25), -1, Bits(0x0000, 2)},
    {"just below 10 x 2^-16382, divided by ten: the largest denormal", Bits(0x0004, 0x9FFFFFFFFFFFFFFF), -1,
     vexotest::kLargestDenormal},
    {"the largest finite value times ten overflows", vexotest::kLargestFinite, 1, vexotest::kInfinity},
    {"and negated to negative infinity", Negated(vexotest::kLargestFinite), 1, Negated(vexotest::kInfinity)},
    {"4 x 10^-4951 is the smallest denormal", FromDouble(4), -4951, vexotest::kSmallestDenormal},
    {"the deepest scaling of 1 underflows to zero", kOne, -5119, vexotest::kZero},
    {"the highest of 1 overflows", kOne, 5119, vexotest::kInfinity},
    {"-1 x 10^4933 overflows to negative infinity", FromDouble(-1), 4933, Negated(vexotest::kInfinity)},
};
INSTANTIATE_TEST_SUITE_P(ValueClasses, ScaleClassTest, testing::ValuesIn(kClassRows));

TEST(ScaleByPowerOfTen, ZeroLeavesTheValueAsItIs) {
  for (const Extended x : {vexotest::kNegativeZero, vexotest::kSmallestDenormal, Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB),
                           vexotest::kInfinity, Bits(0x7FFF, 0x8000000000000001), Bits(0x3FFF, 0x4000000000000000)}) {
    EXPECT_EQ(ScaleByPowerOfTen(x, 0), x);
  }
}

TEST(ScaleByPowerOfTen, RejectsExponentsBeyondTheTables) {
  EXPECT_NO_THROW(ScaleByPowerOfTen(kOne, 5119));
  EXPECT_NO_THROW(ScaleByPowerOfTen(kOne, -5119));
  EXPECT_THROW(ScaleByPowerOfTen(kOne, 5120), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(kOne, -5120), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(kOne, 1 << 30), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(kOne, -(1 << 30)), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(kOne, std::numeric_limits<int>::min()), std::out_of_range);
  // Whatever the operand: the range is checked first.
  EXPECT_THROW(ScaleByPowerOfTen(vexotest::kQuietNaN, 5120), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(vexotest::kZero, -5120), std::out_of_range);
}

// The scaling against a model doing the same steps, each rounded once by the
// exact arithmetic or by the x87 under the standard control word.
template <class Arithmetic>
class ScaleModel : public testing::Test {
 protected:
  static Extended InSteps(Extended x, int n) { return vexotest::ScaledInSteps<Arithmetic>(x, n); }

  // The operand classes the model takes: those of finite values and
  // infinity for the exact arithmetic, every class for the x87.
  static std::vector<OperandClass> Classes() {
    if (!vexotest::kTakesEveryEncoding<Arithmetic>) {
      return {std::begin(vexotest::kFiniteOrInfiniteOperandClasses),
              std::end(vexotest::kFiniteOrInfiniteOperandClasses)};
    }
    return {std::begin(vexotest::kEveryOperandClass), std::end(vexotest::kEveryOperandClass)};
  }
};
TYPED_TEST_SUITE(ScaleModel, vexotest::ReferenceArithmetics, vexotest::ReferenceArithmeticNames);

TYPED_TEST(ScaleModel, GivesTheBitsOfEveryClassRowItTakes) {
  for (const ClassRow& row : kClassRows) {
    const numtext::ExtendedClass kind = numtext::Classify(row.x);
    const bool taken = kind != numtext::ExtendedClass::kNaN && kind != numtext::ExtendedClass::kUnnormal;
    if (!taken && !vexotest::kTakesEveryEncoding<TypeParam>) continue;
    EXPECT_EQ(TestFixture::InSteps(row.x, row.n), row.expected) << row.label;
  }
}

// Operands of every class the model takes, powers aimed at the ends of the
// range.
TYPED_TEST(ScaleModel, MatchesTheModelForOperandsOfEachClass) {
  const vexotest::RandomRun run = vexotest::PerArithmetic<TypeParam>({20000, 0x5EED0010}, {200000, 0x5EED0011});
  const std::vector<OperandClass> classes = TestFixture::Classes();
  std::mt19937_64 random(run.seed);
  for (int i = 0; i < run.count; ++i) {
    const Extended x = vexotest::RandomOperand(classes[random() % classes.size()], random);
    const int n = RandomPower(x, random);
    ASSERT_EQ(ScaleByPowerOfTen(x, n), TestFixture::InSteps(x, n)) << HexBits(x) << " n=" << n;
  }
}

TYPED_TEST(ScaleModel, MatchesTheModelOnEveryPowerForValuesNearTheEnds) {
  std::mt19937_64 random(0x5EED0012);
  for (int n = -numtext::kMaxScaleMagnitude; n <= numtext::kMaxScaleMagnitude; ++n) {
    for (const OperandClass kind : {OperandClass::kDenormal, OperandClass::kNormalNearTheEnds}) {
      const Extended x = vexotest::RandomOperand(kind, random);
      ASSERT_EQ(ScaleByPowerOfTen(x, n), TestFixture::InSteps(x, n)) << HexBits(x) << " n=" << n;
    }
  }
}

}  // namespace
