// The plain form: the general form's digits written out without exponent.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "extended_values.h"
#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "expand_general_text.h"
#include "numtext/plain_text.h"
#include "scoped_separator.h"

namespace {

struct ExpansionRow {
  std::string general;
  char point;
  std::string plain;

  friend void PrintTo(const ExpansionRow& row, std::ostream* os) {
    *os << '"' << row.general << "\" with '" << row.point << "'";
  }
};

class ExpandGeneralTextTest : public testing::TestWithParam<ExpansionRow> {};

TEST_P(ExpandGeneralTextTest, GivesThePlainForm) {
  const ExpansionRow& row = GetParam();
  EXPECT_EQ(vexotest::ExpandGeneralText(row.general, row.point), row.plain);
}

const ExpansionRow kWithoutExponent[] = {
    {"0", '.', "0"},
    {"42", '.', "42"},
    {"-0.5", '.', "-0.5"},
    {"3.14159265358979", '.', "3.14159265358979"},
    {"0.0001", '.', "0.0001"},
    {"-0.000123", '.', "-0.000123"},
    {"999999999999999", '.', "999999999999999"},
    {"INF", '.', "INF"},
    {"NAN", '.', "NAN"},
    {"0,5", ',', "0,5"},
};
INSTANTIATE_TEST_SUITE_P(WithoutExponent, ExpandGeneralTextTest, testing::ValuesIn(kWithoutExponent));

const ExpansionRow kNegativeExponent[] = {
    {"1E-5", '.', "0.00001"},
    {"1.5E-5", '.', "0.000015"},
    {"-1E-5", '.', "-0.00001"},
    {"-1.5E-5", '.', "-0.000015"},
    {"9.999E-5", '.', "0.00009999"},
    {"2.5E-7", '.', "0.00000025"},
    {"1.23456789012346E-10", '.', "0.000000000123456789012346"},
    {"-7.5E-30", '.', "-0.0000000000000000000000000000075"},
    {"-3.36210314311209E-4932", '.', "-0." + std::string(4931, '0') + "336210314311209"},
};
INSTANTIATE_TEST_SUITE_P(NegativeExponent, ExpandGeneralTextTest, testing::ValuesIn(kNegativeExponent));

const ExpansionRow kPositiveExponent[] = {
    {"1E15", '.', "1000000000000000"},
    {"-1E15", '.', "-1000000000000000"},
    {"1E16", '.', "10000000000000000"},
    {"1.5E20", '.', "150000000000000000000"},
    {"-1.5E20", '.', "-150000000000000000000"},
    {"1.23456789012345E15", '.', "1234567890123450"},
    {"1.23456789012346E17", '.', "123456789012346000"},
    {"-1.23456789012346E17", '.', "-123456789012346000"},
    {"9.87654321E25", '.', "98765432100000000000000000"},
    {"1E300", '.', "1" + std::string(300, '0')},
    {"1.18973149535723E4932", '.', "118973149535723" + std::string(4918, '0')},
};
INSTANTIATE_TEST_SUITE_P(PositiveExponent, ExpandGeneralTextTest, testing::ValuesIn(kPositiveExponent));

// Shapes the general form never writes: a mantissa ending in "0", a small
// positive exponent. They pin how the point moves inside the digits.
const ExpansionRow kOtherShapes[] = {
    {"1.50E-5", '.', "0.000015"},
    {"2.000E3", '.', "2000"},
    {"1.25E1", '.', "12.5"},
    {"1E0", '.', "1"},
    {"1.5E-1", '.', "0.15"},
};
INSTANTIATE_TEST_SUITE_P(OtherShapes, ExpandGeneralTextTest, testing::ValuesIn(kOtherShapes));

// Another separator serves as the point of the plain form too.
const ExpansionRow kCommaPoint[] = {
    {"-1,5E-5", ',', "-0,000015"},
    {"1E-5", ',', "0,00001"},
    {"1,5E20", ',', "150000000000000000000"},
    {"1,23456789012345E15", ',', "1234567890123450"},
    {"1,25E1", ',', "12,5"},
};
INSTANTIATE_TEST_SUITE_P(CommaPoint, ExpandGeneralTextTest, testing::ValuesIn(kCommaPoint));

TEST(ExpandGeneralText, RejectsAnExponentBeyond32Bits) {
  EXPECT_THROW(vexotest::ExpandGeneralText("1E99999999999", '.'), numtext::EConvertError);
}

TEST(FloatToPlainText, ExpandsTheGeneralFormOfTheValue) {
  const char point = '.';
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::Nearest("-0.000015"), point), "-0.000015");
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::Nearest("123456789012345678"), point), "123456789012346000");
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), point), "0.666666666666667");  // 2/3
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::kNegativeZero, point), "0");
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::kSmallestNormal, point), "0." + std::string(4931, '0') + "336210314311209");
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::kInfinity, point), "INF");
}

// The separator is the one passed, never the process-wide one: a caller that
// passes DecimalSeparator() gets the one in force at the time of the call.
TEST(FloatToPlainText, TheSeparatorIsTheOnePassedNotTheProcessWideOne) {
  const vexotest::ScopedSeparator separator(',');
  const char point = numtext::DecimalSeparator();
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::Nearest("-0.000015"), point), "-0,000015");
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::FromDouble(0.5), point), "0,5");
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::FromDouble(0.5), '.'), "0.5");
}

// The longest plain form fills a buffer of kMaxPlainTextLength bytes exactly;
// under AddressSanitizer a byte more would show.
TEST(FormatPlain, TheLongestFormFillsTheDocumentedBuffer) {
  const numtext::Extended longest = vexotest::Negated(vexotest::kSmallestNormal);
  const auto buffer = std::make_unique<char[]>(numtext::kMaxPlainTextLength);
  const std::size_t length = numtext::FormatPlain(longest, '.', buffer.get());
  ASSERT_EQ(length, numtext::kMaxPlainTextLength);
  EXPECT_EQ(std::string_view(buffer.get(), length), numtext::FloatToPlainText(longest, '.').view());
}

}  // namespace
