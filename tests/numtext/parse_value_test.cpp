// The exact bits the parse gives: for every worked example, where its rounded
// steps (digit accumulation, then at most three table scalings) leave it
// beside the nearest value, and the texts that overflow on the way.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "extended_values.h"
#include "numtext/exceptions.h"
#include "numtext/parse.h"
#include "worked_examples.h"

namespace {

using vexotest::HexBits;
using vexotest::Nearest;

// Feeds decimal texts to the throwing and the non-throwing parser and compares the outcome bit for
// bit. One suite takes its rows from the shared worked examples, and both parsers must agree on
// each. The other runs the local tables, where a row holds either the expected value or nothing,
// and nothing means that both parsers must report a failure.
class ParseWorkedExample : public testing::TestWithParam<vexotest::WorkedExample> {};

TEST_P(ParseWorkedExample, GivesItsBits) {
  const vexotest::WorkedExample& row = GetParam();
  EXPECT_EQ(HexBits(numtext::ParseFloatText(row.text, row.separator)), HexBits(row.bits));
  const numtext::ParseResult tried = numtext::TryParseFloatText(row.text, row.separator);
  EXPECT_STREQ(numtext::ParseErrorName(tried.error), numtext::ParseErrorName(numtext::ParseError::kNone));
  EXPECT_EQ(HexBits(tried.value), HexBits(row.bits));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ParseWorkedExample, testing::ValuesIn(vexotest::WorkedExamples()));

struct ValueRow {
  std::string label;
  std::string text;
  std::optional<numtext::Extended> value;  // nothing: rejected as an overflow

  friend void PrintTo(const ValueRow& row, std::ostream* os) { *os << row.label; }
};

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

class ParseValueTest : public testing::TestWithParam<ValueRow> {};

TEST_P(ParseValueTest, GivesTheseBitsOrRejectsAnOverflow) {
  const ValueRow& row = GetParam();
  // Tests whether a value is present, not whether it is nonzero, so an expected zero would still
  // be compared.
  if (row.value) {
    EXPECT_EQ(HexBits(numtext::ParseFloatText(row.text, '.')), HexBits(*row.value));
  } else {
    EXPECT_THROW(numtext::ParseFloatText(row.text, '.'), numtext::EConvertError);
    // The exception type alone does not give the reason; the error code shows that the text was
    // rejected for overflow and not as malformed.
    EXPECT_STREQ(numtext::ParseErrorName(numtext::TryParseFloatText(row.text, '.').error),
                 numtext::ParseErrorName(numtext::ParseError::kOverflow));
  }
}

// The expected values sit one unit off the nearest on purpose, so a correctly rounding parser
// would fail these rows.
const ValueRow kBesideTheNearest[] = {
    // 1 x 10 rounded, then x (10^32 rounded), rounded.
    {"1e33: one unit above the value nearest 10^33", "1e33", vexotest::NextAwayFromZero(Nearest("1e33"))},
    // 10^16 x 10^384, each rounded.
    {"1e400: one unit below the value nearest 10^400", "1e400", vexotest::NextTowardZero(Nearest("1e400"))},
};
INSTANTIATE_TEST_SUITE_P(RoundedSteps, ParseValueTest, testing::ValuesIn(kBesideTheNearest));

// Size of the final value does not matter here: the last text stands for 10^4933 x 10^-4999 =
// 10^-66, well within range, yet is rejected.
const ValueRow kLongTexts[] = {
    {"4933 nines: overflow while the digits are gathered", Repeat('9', 4933), std::nullopt},
    {"2 and 4932 zeros: overflow while the digits are gathered", "2" + Repeat('0', 4932), std::nullopt},
    {"0. and 4940 nines: the accumulator overflows below 1", "0." + Repeat('9', 4940), std::nullopt},
    {"1 and 4933 zeros and e-4999: the scaling cannot undo the overflow", "1" + Repeat('0', 4933) + "e-4999",
     std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(LongTexts, ParseValueTest, testing::ValuesIn(kLongTexts));

}  // namespace
