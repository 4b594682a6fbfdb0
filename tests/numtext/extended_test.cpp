// The bits as hex text and back: what vexo-cli prints with --bits and what
// test corpora are written in, so the two must be exact inverses and the
// reading strict.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/extended.h"
#include "random_extended.h"

namespace {

using numtext::Extended;
using numtext::ExtendedFromHexText;
using numtext::ToHexText;
using vexotest::Bits;

struct HexRow {
  const char* label;
  Extended value;
  const char* text;

  friend void PrintTo(const HexRow& row, std::ostream* os) { *os << row.label; }
};

class HexTextTest : public testing::TestWithParam<HexRow> {};

TEST_P(HexTextTest, WritesTheSignAndExponentFirstInUpperCase) {
  EXPECT_EQ(ToHexText(GetParam().value), GetParam().text);
}

TEST_P(HexTextTest, ReadsItBack) { EXPECT_EQ(ExtendedFromHexText(GetParam().text), GetParam().value); }

const HexRow kHexRows[] = {
    {"1", vexotest::kOne, "3FFF8000000000000000"},
    {"-0.5", Bits(0xBFFE, 0x8000000000000000), "BFFE8000000000000000"},
    {"0", vexotest::kZero, "00000000000000000000"},
    {"negative zero", vexotest::kNegativeZero, "80000000000000000000"},
    {"the smallest denormal: the last digit", vexotest::kSmallestDenormal, "00000000000000000001"},
    {"the largest finite value", vexotest::kLargestFinite, "7FFEFFFFFFFFFFFFFFFF"},
    {"the indefinite NaN", vexotest::kIndefinite, "FFFFC000000000000000"},
    {"every digit in its place", Bits(0x1234, 0x56789ABCDEF01234), "123456789ABCDEF01234"},
};
INSTANTIATE_TEST_SUITE_P(Values, HexTextTest, testing::ValuesIn(kHexRows));

TEST(HexText, RoundTripsEveryEncoding) {
  std::mt19937_64 random(0x5EED0013);
  for (int i = 0; i < 20000; ++i) {
    // All 80 bits at random: unnormals, NaNs and pseudo-denormals included.
    const Extended x{random(), static_cast<std::uint16_t>(random())};
    const std::string text = ToHexText(x);
    ASSERT_EQ(text.size(), 20u);
    ASSERT_EQ(ExtendedFromHexText(text), x) << text;
  }
}

TEST(HexText, ReadsLowerCaseAndMixedCase) {
  EXPECT_EQ(ExtendedFromHexText("bffe8000000000000000"), Bits(0xBFFE, 0x8000000000000000));
  EXPECT_EQ(ExtendedFromHexText("7fFeFfFfFfFfFfFfFfFf"), vexotest::kLargestFinite);
  EXPECT_EQ(ExtendedFromHexText("abcdefABCDEF01234567"), Bits(0xABCD, 0xEFABCDEF01234567));
}

TEST(HexText, RejectsAnythingButTwentyHexDigits) {
  const std::string valid = "3FFF8000000000000000";
  const std::vector<std::string> texts = {
           std::string(),
           valid.substr(0, 19),
           valid + "0",
           std::string(40, '0'),
           "3FFF800000000000000G",
           "G3FF8000000000000000",
           "3FFF80000000 0000000",
           " 3FFF800000000000000",
           "3FFF800000000000000 ",
           "-3FF8000000000000000",
           "+3FF8000000000000000",
           "0x3FFF80000000000000",
           "3FFF8000000000000.00",
           std::string("3FFF8000000\0" "00000000", 20),
           // The characters just past each range of digits.
           "3FFF800000000000000/",
           "3FFF800000000000000:",
           "3FFF800000000000000@",
           "3FFF800000000000000`",
           "3FFF800000000000000g",
           // "A" with the top bit set.
           "3FFF800000000000000\xC1",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(ExtendedFromHexText(text), std::nullopt) << testing::PrintToString(text);
  }
}

}  // namespace
