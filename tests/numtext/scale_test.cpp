// Power-of-ten scaling: its table powers, the order of its rounded steps and
// its range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/scale.h"

namespace {

using numtext::ScaleByPowerOfTen;
using vexotest::HexBits;
using vexotest::Nearest;

long double NearestPower(int k) { return Nearest(("1e" + std::to_string(k)).c_str()); }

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
  EXPECT_EQ(HexBits(ScaleByPowerOfTen(1.0L, k)), HexBits(NearestPower(k)));
}

TEST_P(TablePowerTest, DividesByTheSameValue) {
  const int k = GetParam();
  volatile long double power = NearestPower(k);
  EXPECT_EQ(HexBits(ScaleByPowerOfTen(1.0L, -k)), HexBits(1.0L / power));
  EXPECT_EQ(HexBits(ScaleByPowerOfTen(-3.0L, -k)), HexBits(-3.0L / power));
}

INSTANTIATE_TEST_SUITE_P(AllTablePowers, TablePowerTest, testing::ValuesIn(TablePowers()),
                         [](const testing::TestParamInfo<int>& info) { return "1e" + std::to_string(info.param); });

// x scaled by the documented steps: 10^(a mod 32), then 10^(32 ((a div 32) mod
// 16)), then 10^(512 (a div 512)), each the nearest value, each step rounded.
long double ScaledInSteps(long double x, int n) {
  const int a = std::abs(n);
  volatile long double result = x;
  for (int factor : {a % 32, 32 * ((a / 32) % 16), 512 * (a / 512)}) {
    if (factor == 0) continue;
    const long double power = NearestPower(factor);
    result = n > 0 ? result * power : result / power;
  }
  return result;
}

TEST(ScaleByPowerOfTen, RoundsEachStepInTheDocumentedOrder) {
  // 10 x 10^32: one unit above the value nearest 10^33.
  EXPECT_EQ(HexBits(ScaleByPowerOfTen(1.0L, 33)), HexBits(std::nextafter(NearestPower(33), HUGE_VALL)));
  // 10^16 x 10^384: one unit below the value nearest 10^400.
  EXPECT_EQ(HexBits(ScaleByPowerOfTen(1.0L, 400)), HexBits(std::nextafter(NearestPower(400), 0.0L)));
  for (int n : {33, 400, 4999, -33, -400, -4000, -4999, 5119, -5119, 1000, -1000, 4932, -4931}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(HexBits(ScaleByPowerOfTen(1.0L, n)), HexBits(ScaledInSteps(1.0L, n)));
    EXPECT_EQ(HexBits(ScaleByPowerOfTen(-7.0L, n)), HexBits(ScaledInSteps(-7.0L, n)));
  }
}

TEST(ScaleByPowerOfTen, MatchesTheStepsForRandomValuesAndExponents) {
  std::mt19937_64 random(0x5EED0007);
  for (int i = 0; i < 2000; ++i) {
    const long double x = vexotest::Extended(static_cast<std::uint16_t>(1 + random() % 32766),
                                             random() | (std::uint64_t{1} << 63));
    const int n = static_cast<int>(random() % 10239) - 5119;
    EXPECT_EQ(HexBits(ScaleByPowerOfTen(x, n)), HexBits(ScaledInSteps(x, n))) << HexBits(x) << " n=" << n;
  }
}

TEST(ScaleByPowerOfTen, ZeroLeavesTheValueAsItIs) {
  for (long double x : {-0.0L, vexotest::Extended(0x0000, 1), 1.0L / 3, HUGE_VALL}) {
    EXPECT_EQ(HexBits(ScaleByPowerOfTen(x, 0)), HexBits(x));
  }
}

TEST(ScaleByPowerOfTen, UnderflowsGraduallyAndOverflowsToInfinity) {
  EXPECT_EQ(HexBits(ScaleByPowerOfTen(4.0L, -4951)), HexBits(vexotest::Extended(0x0000, 1)));
  EXPECT_EQ(HexBits(ScaleByPowerOfTen(1.0L, -5119)), HexBits(0.0L));
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, 5119), HUGE_VALL);
  EXPECT_EQ(ScaleByPowerOfTen(-1.0L, 4933), -HUGE_VALL);
}

TEST(ScaleByPowerOfTen, RejectsExponentsBeyondTheTables) {
  EXPECT_NO_THROW(ScaleByPowerOfTen(1.0L, 5119));
  EXPECT_NO_THROW(ScaleByPowerOfTen(1.0L, -5119));
  EXPECT_THROW(ScaleByPowerOfTen(1.0L, 5120), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(1.0L, -5120), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(1.0L, 1 << 30), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(1.0L, -(1 << 30)), std::out_of_range);
  EXPECT_THROW(ScaleByPowerOfTen(1.0L, std::numeric_limits<int>::min()), std::out_of_range);
}

}  // namespace
