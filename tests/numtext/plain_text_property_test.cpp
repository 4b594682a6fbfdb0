// The plain form reads as exactly the same decimal number as the general
// form, for values across the whole exponent range.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exact_decimal.h"
#include "extended_values.h"
#include "numtext/general_text.h"
#include "expand_general_text.h"
#include "numtext/plain_text.h"
#include "random_extended.h"

namespace {

using vexotest::ReadExactDecimal;

void ExpectSameNumber(numtext::Extended x, char point) {
  const std::string general = numtext::FloatToGeneralText(x, point).str();
  const std::string plain = vexotest::ExpandGeneralText(general, point);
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
  for (const numtext::Extended x : vexotest::RandomNormalValues(3000, 0x5EED0005)) {
    ExpectSameNumber(x, '.');
    if (HasFatalFailure()) return;
  }
}

TEST(PlainFormProperty, ReadsAsTheGeneralFormWithACommaPoint) {
  for (const numtext::Extended x : vexotest::RandomNormalValues(500, 0x5EED0006)) {
    ExpectSameNumber(x, ',');
    if (HasFatalFailure()) return;
  }
}

// FloatToPlainText, FormatPlain and FormatGeneralAndPlain write the plain
// form from the digits, not from the general form's text; they must give
// exactly what expanding that text gives.
std::vector<numtext::Extended> PlainFormValues() {
  using vexotest::FromDouble;
  std::vector<numtext::Extended> values = vexotest::RandomNormalValues(1500, 0x5EED0007);
  values.insert(values.end(),
                {FromDouble(0.0), FromDouble(-0.0), FromDouble(1.0), FromDouble(1e15), FromDouble(1e16),
                 vexotest::Nearest("0.0001"), vexotest::Nearest("0.00009999999999999999"), FromDouble(123.5),
                 vexotest::kLargestFinite, vexotest::kSmallestNormal, vexotest::kSmallestDenormal,
                 vexotest::kInfinity, vexotest::kQuietNaN});
  return values;
}

class PlainTextProperty : public testing::TestWithParam<char> {};

TEST_P(PlainTextProperty, EqualsTheExpansionOfTheGeneralForm) {
  const char separator = GetParam();
  std::string buffer(numtext::kMaxPlainTextLength, '\0');
  for (const numtext::Extended x : PlainFormValues()) {
    const std::string general = numtext::FloatToGeneralText(x, separator).str();
    SCOPED_TRACE(vexotest::HexBits(x) + " -> \"" + general + "\"");
    const std::string expanded = vexotest::ExpandGeneralText(general, separator);
    EXPECT_EQ(numtext::FloatToPlainText(x, separator).view(), expanded);
    EXPECT_EQ(std::string_view(buffer.data(), numtext::FormatPlain(x, separator, buffer.data())), expanded);
    // Side by side, in a buffer of exactly the documented size.
    std::string both(numtext::kMaxGeneralAndPlainTextLength, '\0');
    const numtext::GeneralAndPlainLengths lengths = numtext::FormatGeneralAndPlain(x, separator, '|', both.data());
    EXPECT_EQ(lengths.general, general.size());
    EXPECT_EQ(both.substr(0, lengths.general + 1 + lengths.plain), general + '|' + expanded);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, PlainTextProperty, testing::Values('.', ',', ' ', 'x', '\xA0'),
                         [](const testing::TestParamInfo<char>& info) {
                           return "Byte" + std::to_string(static_cast<unsigned char>(info.param));
                         });

// The text steps would take such a separator for part of the number; the
// plain form still holds the digits with the separator as the point only.
TEST(FloatToPlainText, SeparatorThatLooksLikePartOfTheNumberIsOnlyThePoint) {
  for (const char separator : {'E', '5', '0', '-'}) {
    for (const numtext::Extended x : PlainFormValues()) {
      std::string expected = numtext::FloatToPlainText(x, '.').str();
      const std::size_t point = expected.find('.');
      if (point != std::string::npos) expected[point] = separator;
      ASSERT_EQ(numtext::FloatToPlainText(x, separator).view(), expected)
          << vexotest::HexBits(x) << " with separator " << separator;
    }
  }
}

}  // namespace
