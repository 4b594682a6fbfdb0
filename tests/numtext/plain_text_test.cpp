// The plain form: the general form's digits written out without exponent,
// for the worked examples and the longest form; and the same made the long
// way, by the text steps on the general form (expand_general_text.h).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expand_general_text.h"
#include "extended_values.h"
#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/plain_text.h"
#include "scoped_separator.h"
#include "worked_examples.h"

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

// The expansion of every worked example's general form is its plain form.
std::vector<ExpansionRow> ExpansionRowsOfWorkedExamples() {
  std::vector<ExpansionRow> rows;
  for (const vexotest::WorkedExample& row : vexotest::WorkedExamples())
    rows.push_back({row.general, row.separator, row.plain});
  return rows;
}
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ExpandGeneralTextTest, testing::ValuesIn(ExpansionRowsOfWorkedExamples()));

// The words of the encodings without a value come back unchanged.
const ExpansionRow kWords[] = {
    {"INF", '.', "INF"},
    {"NAN", '.', "NAN"},
};
INSTANTIATE_TEST_SUITE_P(Words, ExpandGeneralTextTest, testing::ValuesIn(kWords));

// The longest plain form: the negated smallest normal value's.
const ExpansionRow kLongest[] = {
    {"-3.36210314311209E-4932", '.', "-0." + std::string(4931, '0') + "336210314311209"},
};
INSTANTIATE_TEST_SUITE_P(Longest, ExpandGeneralTextTest, testing::ValuesIn(kLongest));

// Shapes the general form never writes: a mantissa ending in "0", a small
// positive exponent. They pin how the point moves inside the digits.
const ExpansionRow kOtherShapes[] = {
    {"1.50E-5", '.', "0.000015"},
    {"2.000E3", '.', "2000"},
    {"1.25E1", '.', "12.5"},
    {"1E0", '.', "1"},
    {"1.5E-1", '.', "0.15"},
    // Another separator serves as the point of the plain form too.
    {"1,25E1", ',', "12,5"},
};
INSTANTIATE_TEST_SUITE_P(OtherShapes, ExpandGeneralTextTest, testing::ValuesIn(kOtherShapes));

TEST(ExpandGeneralText, RejectsAnExponentBeyond32Bits) {
  EXPECT_THROW(vexotest::ExpandGeneralText("1E99999999999", '.'), numtext::EConvertError);
}

class PlainFormTest : public testing::TestWithParam<vexotest::WorkedExample> {};

TEST_P(PlainFormTest, WritesThePlainForm) {
  const vexotest::WorkedExample& row = GetParam();
  EXPECT_EQ(numtext::FloatToPlainText(row.bits, row.separator), row.plain);
  // Exactly the documented size on the heap, so that a write past it shows.
  const auto buffer = std::make_unique<char[]>(numtext::kMaxPlainTextLength);
  const std::size_t length = numtext::FormatPlain(row.bits, row.separator, buffer.get());
  EXPECT_EQ(std::string_view(buffer.get(), length), row.plain);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PlainFormTest, testing::ValuesIn(vexotest::WorkedExamples()));

// Values no worked example's text parses to.
TEST(FloatToPlainText, ExpandsTheGeneralFormOfValuesNoTextGives) {
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), '.'), "0.666666666666667");  // 2/3
  EXPECT_EQ(numtext::FloatToPlainText(vexotest::kInfinity, '.'), "INF");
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

// A result held by value keeps its text through copies and moves, whether it
// is held inline or on the heap, and a moved-from one is empty rather than
// pointing at storage it gave away.
TEST(PlainText, CopiesAndMovesKeepTheText) {
  const numtext::Extended values[] = {vexotest::FromDouble(0.5), vexotest::FromDouble(1e300),
                                      vexotest::Negated(vexotest::kSmallestNormal)};
  for (const numtext::Extended x : values) {
    const numtext::PlainText original = numtext::FloatToPlainText(x, '.');
    const std::string text = original.str();
    SCOPED_TRACE(text.size());

    numtext::PlainText copy(original);
    EXPECT_EQ(copy, text);
    EXPECT_EQ(copy.c_str()[copy.size()], '\0');
    EXPECT_EQ(original, text);

    numtext::PlainText moved(std::move(copy));
    EXPECT_EQ(moved, text);
    EXPECT_EQ(copy, "");  // NOLINT(bugprone-use-after-move): its documented state

    // Assigned over a short and over a long result alike.
    for (const numtext::Extended other : values) {
      numtext::PlainText assigned = numtext::FloatToPlainText(other, '.');
      assigned = moved;
      EXPECT_EQ(assigned, text);
      numtext::PlainText target = numtext::FloatToPlainText(other, '.');
      target = std::move(assigned);
      EXPECT_EQ(target, text);
      EXPECT_EQ(assigned, "");  // NOLINT(bugprone-use-after-move)
    }

    numtext::PlainText& self = moved;
    moved = self;
    EXPECT_EQ(moved, text);
    moved = std::move(self);
    EXPECT_EQ(moved, text);
  }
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
