// Which texts the parse accepts, with "." or "," as the separator.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "extended_values.h"
#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/parse.h"
#include "scoped_separator.h"

namespace {

using numtext::ParseError;
using vexotest::HexBits;

struct SyntaxRow {
  std::string text;
  char separator;
  std::optional<numtext::Extended> value;  // nothing: rejected
  ParseError error;                        // why, when rejected

  friend void PrintTo(const SyntaxRow& row, std::ostream* os) {
    *os << testing::PrintToString(row.text) << " with '" << row.separator << "'";
  }
};

// The value as a double, which every value here is exactly.
SyntaxRow Accepts(std::string text, double value, char separator = '.') {
  return {std::move(text), separator, vexotest::FromDouble(value), ParseError::kNone};
}
SyntaxRow Rejects(std::string text, ParseError error, char separator = '.') {
  return {std::move(text), separator, std::nullopt, error};
}

class ParseSyntaxTest : public testing::TestWithParam<SyntaxRow> {};

TEST_P(ParseSyntaxTest, AcceptsWithTheValueOrRejects) {
  const SyntaxRow& row = GetParam();
  if (row.value) {
    EXPECT_EQ(HexBits(numtext::ParseFloatText(row.text, row.separator)), HexBits(*row.value));
  } else {
    EXPECT_THROW(numtext::ParseFloatText(row.text, row.separator), numtext::EConvertError);
  }
}

TEST_P(ParseSyntaxTest, TryParseAgreesWithTheParseAndNamesTheReason) {
  const SyntaxRow& row = GetParam();
  const numtext::ParseResult parsed = numtext::TryParseFloatText(row.text, row.separator);
  ASSERT_EQ(parsed.ok(), row.value.has_value());
  EXPECT_EQ(numtext::ParseErrorName(parsed.error), numtext::ParseErrorName(row.error));
  if (parsed.ok()) {
    EXPECT_EQ(HexBits(parsed.value), HexBits(*row.value));
  }
}

const SyntaxRow kAccepted[] = {
    Accepts("1.5", 1.5),
    Accepts("  -1.5  ", -1.5),
    Accepts("+7", 7),
    Accepts("00012", 12),
    Accepts("5.", 5),
    Accepts(".5", 0.5),
    Accepts(".", 0),
    Accepts("+.", 0),
    Accepts("-.", -0.0),
    Accepts("-0", -0.0),
    Accepts("1e", 1),
    Accepts("1E+", 1),
    Accepts("1e-", 1),
    Accepts("1.e3", 1000),
    Accepts(".e3", 0),
    Accepts("-.e3", -0.0),
    Accepts("2E3", 2000),
    Accepts("2e+3", 2000),
    Accepts("25e-1", 2.5),
    Accepts("1e0004", 10000),
    // Leading zeros of the exponent never count towards its digit limit.
    Accepts("1e000000000000000000000000000003", 1000),
    Accepts("1e-04999", 0),
    Accepts("0e4999", 0),
    Accepts("0.000000000000000000000000000000000000000000000000e4999", 0),
    Accepts("123456789", 123456789),
};
INSTANTIATE_TEST_SUITE_P(Accepted, ParseSyntaxTest, testing::ValuesIn(kAccepted));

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
    Accepts("1,5", 1.5, ','),
    Accepts("-,5", -0.5, ','),
    Accepts(",", 0, ','),
    Accepts("  1,25e2 ", 125, ','),
    Accepts("7", 7, ','),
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
