// The exact bits the parse gives where its rounded steps (digit accumulation,
// then at most three table scalings) leave the nearest value, at the ends of
// the range, and for texts thousands of digits long.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "extended_values.h"
#include "numtext/exceptions.h"
#include "numtext/parse.h"

namespace {

using vexotest::Bits;
using vexotest::HexBits;
using vexotest::kNegativeZero;
using vexotest::kZero;
using vexotest::Nearest;

struct ValueRow {
  std::string label;
  std::string text;
  std::optional<numtext::Extended> value;  // nothing: rejected

  friend void PrintTo(const ValueRow& row, std::ostream* os) { *os << row.label; }
};

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

class ParseValueTest : public testing::TestWithParam<ValueRow> {};

TEST_P(ParseValueTest, GivesTheseBitsOrRejects) {
  const ValueRow& row = GetParam();
  if (row.value) {
    EXPECT_EQ(HexBits(numtext::ParseFloatText(row.text, '.')), HexBits(*row.value));
  } else {
    EXPECT_THROW(numtext::ParseFloatText(row.text, '.'), numtext::EConvertError);
  }
}

const ValueRow kRangeEnds[] = {
    {"1e4932: about 1.00000000000000000001e4932", "1e4932", Bits(0x7FFE, 0xD72CB2A95C7EF6CD)},
    {"1.18e4932: about 1.17999999999999999994e4932", "1.18e4932", Bits(0x7FFE, 0xFDE7F18A68067524)},
    {"the largest finite value to 21 digits lands 3 units below it", "1.18973149535723176502e4932",
     Bits(0x7FFE, 0xFFFFFFFFFFFFFFFC)},
    {"a little above that reaches the largest finite value", "1.18973149535723176505e4932",
     Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF)},
    {"the smallest normal value to 21 digits", "3.36210314311209350626e-4932", Bits(0x0001, 0x8000000000000000)},
    {"4e-4951: the smallest denormal", "4e-4951", Bits(0x0000, 1)},
    {"-4e-4951: its negative", "-4e-4951", Bits(0x8000, 1)},
    {"1e-4951: below half the smallest denormal", "1e-4951", kZero},
    {"-1e-4951: negative zero", "-1e-4951", kNegativeZero},
    {"scale exponent -5119: the deepest table scaling underflows to zero", "0." + Repeat('0', 119) + "1e-4999",
     kZero},
};
INSTANTIATE_TEST_SUITE_P(RangeEnds, ParseValueTest, testing::ValuesIn(kRangeEnds));

const ValueRow kRoundedSteps[] = {
    // 1 x 10 rounded, then x (10^32 rounded), rounded.
    {"1e33: one unit above the value nearest 10^33", "1e33", vexotest::NextAwayFromZero(Nearest("1e33"))},
    {"1e33 in bits", "1e33", Bits(0x406C, 0xC5371912364CE306)},
    {"1e400: one unit below the value nearest 10^400", "1e400", vexotest::NextTowardZero(Nearest("1e400"))},
    {"1e400 in bits", "1e400", Bits(0x452F, 0xDA763FC8CB9FF9E5)},
    // The accumulator is exact up to 19 digits and rounds at every step after.
    {"19 nines: exact", "9999999999999999999", Bits(0x403E, 0x8AC7230489E7FFFF)},
    {"2^64 - 1: still exact", "18446744073709551615", Bits(0x403E, 0xFFFFFFFFFFFFFFFF)},
    {"2^64 + 1: a tie, to even", "18446744073709551617", Bits(0x403F, 0x8000000000000000)},
    {"2^64 + 3: a tie, to even", "18446744073709551619", Bits(0x403F, 0x8000000000000002)},
    {"12345678901234567890123: about 1.23456789012345678899e22", "12345678901234567890123",
     Bits(0x4048, 0xA750AD939D9C5091)},
};
INSTANTIATE_TEST_SUITE_P(RoundedSteps, ParseValueTest, testing::ValuesIn(kRoundedSteps));

const ValueRow kLongTexts[] = {
    {"1 and 4932 zeros: about 1.00000000000000000001e4932", "1" + Repeat('0', 4932),
     Bits(0x7FFE, 0xD72CB2A95C7EF6CD)},
    {"1 and 4931 zeros scaled back by e-4999", "1" + Repeat('0', 4931) + "e-4999",
     Bits(0x3F1D, 0x8A08F0F8BF0F156B)},
    {"0. and 121 zeros and 1e-4999: scale exponent -5121", "0." + Repeat('0', 121) + "1e-4999", kZero},
    {"-0. and 121 zeros and 1e-4999: negative zero", "-0." + Repeat('0', 121) + "1e-4999", kNegativeZero},
    {"0. and 4900 zeros and 220 ones: scale exponent -5120", "0." + Repeat('0', 4900) + Repeat('1', 220), kZero},
    {"0. and 10000 zeros: scale exponent -10000", "0." + Repeat('0', 10000), kZero},
    {"0. and 10000 zeros and 1e4999: scale exponent -5002", "0." + Repeat('0', 10000) + "1e4999", kZero},
    {"4933 nines: overflow while the digits are gathered", Repeat('9', 4933), std::nullopt},
    {"2 and 4932 zeros: overflow while the digits are gathered", "2" + Repeat('0', 4932), std::nullopt},
    {"0. and 4940 nines: the accumulator overflows below 1", "0." + Repeat('9', 4940), std::nullopt},
    {"1 and 4933 zeros and e-4999: the scaling cannot undo the overflow", "1" + Repeat('0', 4933) + "e-4999",
     std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(LongTexts, ParseValueTest, testing::ValuesIn(kLongTexts));

}  // namespace
