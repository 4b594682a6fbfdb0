// Which texts the parse rejects, and why, with "." or "," as the separator.
// The texts it accepts, each shape of the syntax among them, are worked
// examples (worked_examples.cpp), whose bits parse_value_test checks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/parse.h"
#include "scoped_separator.h"

namespace {

using numtext::ParseError;

struct SyntaxRow {
  std::string text;
  char separator;
  ParseError error;

  friend void PrintTo(const SyntaxRow& row, std::ostream* os) {
    *os << testing::PrintToString(row.text) << " with '" << row.separator << "'";
  }
};

SyntaxRow Rejects(std::string text, ParseError error, char separator = '.') {
  return {std::move(text), separator, error};
}

class ParseSyntaxTest : public testing::TestWithParam<SyntaxRow> {};

// Whatever the reason, the message is the one of the text.
TEST_P(ParseSyntaxTest, RejectsWithTheMessageOfTheText) {
  const SyntaxRow& row = GetParam();
  try {
    numtext::ParseFloatText(row.text, row.separator);
    FAIL() << "accepted";
  } catch (const numtext::EConvertError& error) {
    EXPECT_EQ(error.Message(), numtext::ConversionErrorMessage(row.text));
  }
}

TEST_P(ParseSyntaxTest, TryParseNamesTheReason) {
  const SyntaxRow& row = GetParam();
  const numtext::ParseResult parsed = numtext::TryParseFloatText(row.text, row.separator);
  ASSERT_FALSE(parsed.ok());
  EXPECT_STREQ(numtext::ParseErrorName(parsed.error), numtext::ParseErrorName(row.error));
}

const SyntaxRow kRejected[] = {
    Rejects("", ParseError::kNoDigits),
    Rejects(" ", ParseError::kNoDigits),
    Rejects("-", ParseError::kNoDigits),
    Rejects("+", ParseError::kNoDigits),
    Rejects("  -  ", ParseError::kNoDigits),
    Rejects("- 5", ParseError::kUnexpectedCharacter),
    Rejects("+-1", ParseError::kUnexpectedCharacter),
    Rejects("--1", ParseError::kUnexpectedCharacter),
    Rejects("e5", ParseError::kNoDigits),
    Rejects("-e5", ParseError::kNoDigits),
    Rejects("1 e5", ParseError::kUnexpectedCharacter),
    Rejects("1e 5", ParseError::kUnexpectedCharacter),
    Rejects("1e+-5", ParseError::kUnexpectedCharacter),
    Rejects("1e5e5", ParseError::kUnexpectedCharacter),
    Rejects("1.5.", ParseError::kUnexpectedCharacter),
    Rejects("1..5", ParseError::kUnexpectedCharacter),
    Rejects("1.5e5.0", ParseError::kUnexpectedCharacter),
    Rejects("1 5", ParseError::kUnexpectedCharacter),
    Rejects("1d5", ParseError::kUnexpectedCharacter),
    Rejects("0x10", ParseError::kUnexpectedCharacter),
    Rejects("1,5", ParseError::kUnexpectedCharacter),
    Rejects("1_000", ParseError::kUnexpectedCharacter),
    Rejects("INF", ParseError::kUnexpectedCharacter),
    Rejects("NAN", ParseError::kUnexpectedCharacter),
    Rejects("inf", ParseError::kUnexpectedCharacter),
    Rejects("-nan", ParseError::kUnexpectedCharacter),
    Rejects("\t1", ParseError::kUnexpectedCharacter),
    Rejects("1\t", ParseError::kUnexpectedCharacter),
    Rejects("\n1", ParseError::kUnexpectedCharacter),
    Rejects("1\n", ParseError::kUnexpectedCharacter),
    Rejects("\xA0" "1", ParseError::kUnexpectedCharacter),
    Rejects("1\xA0", ParseError::kUnexpectedCharacter),
    Rejects(std::string("1\0", 2), ParseError::kUnexpectedCharacter),
    // The exponent takes digits while their value is below 500: 5000 and
    // more leaves a digit over.
    Rejects("1e5000", ParseError::kExponentOutOfRange),
    Rejects("1e-5000", ParseError::kExponentOutOfRange),
    Rejects("0e5000", ParseError::kExponentOutOfRange),
    Rejects("1e49999", ParseError::kExponentOutOfRange),
    Rejects("1e-05000", ParseError::kExponentOutOfRange),
    // Too large, or overflowing on the way: in the scaling, or while the
    // digits are gathered.
    Rejects("1e4999", ParseError::kOverflow),
    Rejects("1.19e4932", ParseError::kOverflow),
    Rejects("1e4933", ParseError::kOverflow),
    Rejects("-1e4933", ParseError::kOverflow),
    Rejects("1" + std::string(4933, '0'), ParseError::kOverflow),
    // A missing mantissa is the reason only when nothing else is wrong;
    // otherwise the first fault from the left is.
    Rejects("x", ParseError::kUnexpectedCharacter),
    Rejects("e5x", ParseError::kUnexpectedCharacter),
    Rejects("-e5000", ParseError::kExponentOutOfRange),
    Rejects("1e5000x", ParseError::kExponentOutOfRange),
};
INSTANTIATE_TEST_SUITE_P(Rejected, ParseSyntaxTest, testing::ValuesIn(kRejected));

const SyntaxRow kCommaSeparator[] = {
    Rejects("1.5", ParseError::kUnexpectedCharacter, ','),
    Rejects(".5", ParseError::kUnexpectedCharacter, ','),
    Rejects("1,5,", ParseError::kUnexpectedCharacter, ','),
    Rejects("1.000,5", ParseError::kUnexpectedCharacter, ','),
};
INSTANTIATE_TEST_SUITE_P(CommaSeparator, ParseSyntaxTest, testing::ValuesIn(kCommaSeparator));

// The separator is the one passed, never the process-wide one: a caller that
// passes DecimalSeparator() gets the one in force at the time of the call.
TEST(ParseSeparator, IsTheOnePassedNotTheProcessWideOne) {
  constexpr numtext::Extended kOneAndAHalf{0xC000000000000000, 0x3FFF};
  const vexotest::ScopedSeparator separator(',');
  EXPECT_EQ(numtext::ParseFloatText("1,5", numtext::DecimalSeparator()), kOneAndAHalf);
  EXPECT_THROW(numtext::ParseFloatText("1.5", numtext::DecimalSeparator()), numtext::EConvertError);
  EXPECT_EQ(numtext::ParseFloatText("1.5", '.'), kOneAndAHalf);
  separator.Set('.');
  EXPECT_EQ(numtext::ParseFloatText("1.5", numtext::DecimalSeparator()), kOneAndAHalf);
  EXPECT_THROW(numtext::ParseFloatText("1,5", numtext::DecimalSeparator()), numtext::EConvertError);
  EXPECT_EQ(numtext::ParseFloatText("1,5", ','), kOneAndAHalf);
}

}  // namespace
