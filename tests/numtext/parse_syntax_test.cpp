// Which texts the parse accepts, with "." or "," as the separator.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "extended_values.h"
#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/parse.h"

namespace {

using vexotest::HexBits;

struct SyntaxRow {
  std::string text;
  char separator;
  std::optional<numtext::Extended> value;  // nothing: rejected

  friend void PrintTo(const SyntaxRow& row, std::ostream* os) {
    *os << testing::PrintToString(row.text) << " with '" << row.separator << "'";
  }
};

// The value as a double, which every value here is exactly.
SyntaxRow Accepts(std::string text, double value, char separator = '.') {
  return {std::move(text), separator, vexotest::FromDouble(value)};
}
SyntaxRow Rejects(std::string text, char separator = '.') { return {std::move(text), separator, std::nullopt}; }

class ParseSyntaxTest : public testing::TestWithParam<SyntaxRow> {};

TEST_P(ParseSyntaxTest, AcceptsWithTheValueOrRejects) {
  const SyntaxRow& row = GetParam();
  if (row.value) {
    EXPECT_EQ(HexBits(numtext::ParseFloatText(row.text, row.separator)), HexBits(*row.value));
  } else {
    EXPECT_THROW(numtext::ParseFloatText(row.text, row.separator), numtext::EConvertError);
  }
}

TEST_P(ParseSyntaxTest, TryParseAgreesWithTheParse) {
  const SyntaxRow& row = GetParam();
  numtext::Extended value = vexotest::FromDouble(42);
  const bool accepted = numtext::TryParseFloatText(row.text, row.separator, value);
  ASSERT_EQ(accepted, row.value.has_value());
  if (accepted) {
    EXPECT_EQ(HexBits(value), HexBits(*row.value));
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
    Rejects(""),
    Rejects(" "),
    Rejects("-"),
    Rejects("+"),
    Rejects("  -  "),
    Rejects("- 5"),
    Rejects("+-1"),
    Rejects("--1"),
    Rejects("e5"),
    Rejects("-e5"),
    Rejects("1 e5"),
    Rejects("1e 5"),
    Rejects("1e+-5"),
    Rejects("1e5e5"),
    Rejects("1.5."),
    Rejects("1..5"),
    Rejects("1.5e5.0"),
    Rejects("1 5"),
    Rejects("1d5"),
    Rejects("0x10"),
    Rejects("1,5"),
    Rejects("1_000"),
    Rejects("INF"),
    Rejects("NAN"),
    Rejects("inf"),
    Rejects("-nan"),
    Rejects("\t1"),
    Rejects("1\t"),
    Rejects("\n1"),
    Rejects("1\n"),
    Rejects("\xA0" "1"),
    Rejects("1\xA0"),
    Rejects(std::string("1\0", 2)),
    // The exponent takes digits while their value is below 500: 5000 and
    // more leaves a digit over.
    Rejects("1e5000"),
    Rejects("1e-5000"),
    Rejects("0e5000"),
    Rejects("1e49999"),
    Rejects("1e-05000"),
    // Too large, or overflowing on the way.
    Rejects("1e4999"),
    Rejects("1.19e4932"),
    Rejects("1e4933"),
    Rejects("-1e4933"),
};
INSTANTIATE_TEST_SUITE_P(Rejected, ParseSyntaxTest, testing::ValuesIn(kRejected));

const SyntaxRow kCommaSeparator[] = {
    Accepts("1,5", 1.5, ','),
    Accepts("-,5", -0.5, ','),
    Accepts(",", 0, ','),
    Accepts("  1,25e2 ", 125, ','),
    Accepts("7", 7, ','),
    Rejects("1.5", ','),
    Rejects(".5", ','),
    Rejects("1,5,", ','),
    Rejects("1.000,5", ','),
};
INSTANTIATE_TEST_SUITE_P(CommaSeparator, ParseSyntaxTest, testing::ValuesIn(kCommaSeparator));

class ParseSeparatorTest : public testing::Test {
 protected:
  void TearDown() override { numtext::SetDecimalSeparator(saved_); }

 private:
  char saved_ = numtext::DecimalSeparator();
};

TEST_F(ParseSeparatorTest, TheOneArgumentParseReadsTheSeparatorAtEachCall) {
  numtext::SetDecimalSeparator(',');
  EXPECT_EQ(numtext::ParseFloatText("1,5"), (numtext::Extended{0xC000000000000000, 0x3FFF}));
  EXPECT_THROW(numtext::ParseFloatText("1.5"), numtext::EConvertError);
  numtext::SetDecimalSeparator('.');
  EXPECT_EQ(numtext::ParseFloatText("1.5"), (numtext::Extended{0xC000000000000000, 0x3FFF}));
  EXPECT_THROW(numtext::ParseFloatText("1,5"), numtext::EConvertError);
}

}  // namespace
