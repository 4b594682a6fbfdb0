// The general form of chosen values: the worked examples (notation borders,
// the 15-digit rounding and its carries), further borders, the value classes,
// and the separator.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "scoped_separator.h"
#include "worked_examples.h"

namespace {

using vexotest::Bits;
using vexotest::FromDouble;
using vexotest::Nearest;

struct GeneralRow {
  const char* label;
  numtext::Extended value;
  char separator;
  std::string expected;

  friend void PrintTo(const GeneralRow& row, std::ostream* os) {
    *os << row.label << " (" << vexotest::HexBits(row.value) << ", separator '" << row.separator << "')";
  }
};

class GeneralFormTest : public testing::TestWithParam<GeneralRow> {};

TEST_P(GeneralFormTest, WritesTheExpectedText) {
  const GeneralRow& row = GetParam();
  EXPECT_EQ(numtext::FloatToGeneralText(row.value, row.separator), row.expected);
}

TEST_P(GeneralFormTest, FormatGeneralWritesTheSameTextAndItsLength) {
  const GeneralRow& row = GetParam();
  // Exactly the documented size on the heap, so that a write past it shows.
  const auto buffer = std::make_unique<char[]>(numtext::kMaxGeneralTextLength);
  const std::size_t length = numtext::FormatGeneral(row.value, row.separator, buffer.get());
  EXPECT_EQ(std::string(buffer.get(), length), row.expected);
}

std::vector<GeneralRow> GeneralRowsOfWorkedExamples() {
  std::vector<GeneralRow> rows;
  for (const vexotest::WorkedExample& row : vexotest::WorkedExamples())
    rows.push_back({row.label, row.bits, row.separator, row.general});
  return rows;
}
INSTANTIATE_TEST_SUITE_P(WorkedExamples, GeneralFormTest, testing::ValuesIn(GeneralRowsOfWorkedExamples()));

// The values nearest to numbers whose worked examples parse one unit away
// from them, in the parse's rounded steps: that unit changes no digit.
const GeneralRow kNearestValues[] = {
    {"the value nearest 1/3", Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), '.', "0.333333333333333"},
    {"the value nearest 2/3", Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), '.', "0.666666666666667"},
    {"the value nearest pi", Nearest("3.14159265358979323846"), '.', "3.14159265358979"},
    {"the value nearest 1E300", Nearest("1e300"), '.', "1E300"},
    {"the value nearest 1E-300", Nearest("1e-300"), '.', "1E-300"},
    {"the value nearest -2.5E-300", Nearest("-2.5e-300"), '.', "-2.5E-300"},
};
INSTANTIATE_TEST_SUITE_P(NearestValues, GeneralFormTest, testing::ValuesIn(kNearestValues));

const GeneralRow kBorders[] = {
    {"negative smallest normal: the longest text", vexotest::Negated(vexotest::kSmallestNormal), '.',
     "-3.36210314311209E-4932"},
    {"negative largest finite", vexotest::Negated(vexotest::kLargestFinite), '.', "-1.18973149535723E4932"},
    {"1E15 - 1 in fixed notation with ','", Nearest("999999999999999"), ',', "999999999999999"},
    {"0.5 with an unusual separator", FromDouble(0.5), '#', "0#5"},
    {"15 digits with ','", Nearest("1234567890.12345"), ',', "1234567890,12345"},
    {"1E-4", Nearest("1e-4"), '.', "0.0001"},
    {"-0.0001 keeps its sign", Nearest("-0.0001"), '.', "-0.0001"},
    {"99999.9999999999999 carries into the integer digits", Nearest("99999.9999999999999"), '.', "100000"},
    {"1E-4931", Nearest("1e-4931"), '.', "1E-4931"},
};
INSTANTIATE_TEST_SUITE_P(Borders, GeneralFormTest, testing::ValuesIn(kBorders));

// Values the x87 can hold but no arithmetic of the tool makes; their text is
// a documented choice.
const GeneralRow kValueClasses[] = {
    {"smallest denormal", Bits(0x0000, 1), '.', "0"},
    {"largest denormal", Bits(0x0000, 0x7FFFFFFFFFFFFFFF), '.', "0"},
    {"negative denormal", Bits(0x8000, 0x0000000012345678), '.', "0"},
    {"pseudo-denormal", Bits(0x0000, 0x8000000000000000), '.', "0"},
    {"infinity", vexotest::kInfinity, '.', "INF"},
    {"negative infinity", vexotest::Negated(vexotest::kInfinity), '.', "INF"},
    {"quiet NaN", vexotest::kQuietNaN, '.', "NAN"},
    {"negative quiet NaN", Bits(0xFFFF, 0xC000000000000000), '.', "NAN"},
    {"signalling NaN with top bits 8000h", Bits(0x7FFF, 0x8000000000000001), '.', "INF"},
    {"signalling NaN with top bits 8001h", Bits(0x7FFF, 0x8001000000000000), '.', "NAN"},
    {"pseudo-infinity", Bits(0x7FFF, 0x0000000000000000), '.', "NAN"},
    {"pseudo-NaN", Bits(0x7FFF, 0x4000000000000000), '.', "NAN"},
    {"unnormal", Bits(0x3FFF, 0x4000000000000000), '.', "NAN"},
    {"unnormal with zero significand", Bits(0x4000, 0), '.', "NAN"},
};
INSTANTIATE_TEST_SUITE_P(ValueClasses, GeneralFormTest, testing::ValuesIn(kValueClasses));

// The separator is the one passed, never the process-wide one: a caller that
// passes DecimalSeparator() gets the one in force at the time of the call.
TEST(GeneralFormSeparator, IsTheOnePassedNotTheProcessWideOne) {
  const vexotest::ScopedSeparator separator(',');
  EXPECT_EQ(numtext::FloatToGeneralText(FromDouble(-1.5), numtext::DecimalSeparator()), "-1,5");
  EXPECT_EQ(numtext::FloatToGeneralText(FromDouble(-1.5), '.'), "-1.5");
  separator.Set('.');
  EXPECT_EQ(numtext::FloatToGeneralText(FromDouble(-1.5), numtext::DecimalSeparator()), "-1.5");
  EXPECT_EQ(numtext::FloatToGeneralText(FromDouble(-1.5), ','), "-1,5");
}

}  // namespace
