// The plain form reads as exactly the same decimal number as the general
// form, for values across the whole exponent range.
#include <gtest/gtest.h>

#include <string>

#include "decimal_text.h"
#include "extended_values.h"
#include "numtext/general_text.h"
#include "numtext/plain_text.h"
#include "random_extended.h"

namespace {

using vexotest::ReadExactDecimal;

void ExpectSameNumber(long double x, char point) {
  const std::string general = numtext::FloatToGeneralText(x, point);
  const std::string plain = numtext::ExpandGeneralText(general, point);
  SCOPED_TRACE(vexotest::HexBits(x) + " -> \"" + general + "\"");
  EXPECT_EQ(plain.find('E'), std::string::npos);
  const auto generalNumber = ReadExactDecimal(general, point);
  ASSERT_TRUE(generalNumber.has_value());
  EXPECT_EQ(ReadExactDecimal(plain, point), generalNumber);
  // No superfluous characters: "-" only in front, no trailing point, no
  // leading "0" before another digit.
  EXPECT_EQ(plain.rfind('-'), plain[0] == '-' ? 0 : std::string::npos);
  EXPECT_NE(plain.back(), point);
  const std::size_t first = plain[0] == '-' ? 1 : 0;
  EXPECT_FALSE(plain[first] == '0' && plain.size() > first + 1 && plain[first + 1] != point) << plain;
}

TEST(PlainFormProperty, ReadsAsTheGeneralFormForRandomValues) {
  for (long double x : vexotest::RandomNormalValues(3000, 0x5EED0005)) {
    ExpectSameNumber(x, '.');
    if (HasFatalFailure()) return;
  }
}

TEST(PlainFormProperty, ReadsAsTheGeneralFormWithACommaPoint) {
  for (long double x : vexotest::RandomNormalValues(500, 0x5EED0006)) {
    ExpectSameNumber(x, ',');
    if (HasFatalFailure()) return;
  }
}

}  // namespace
