// The caller's floating-point environment cannot reach the conversions: they
// compute in integer arithmetic only, with no floating-point instruction at
// all (the test numtext_no_x87_instruction checks the built library for x87
// instructions). These tests hold the library to that from the caller's side,
// where long double is the x87's format and the long double forms exist:
// whatever precision, rounding mode and exception masks the caller leaves in
// the x87's control word, and whatever exception flags in its status word,
// the conversions give the same digits and bits, leave the word as they found
// it, and neither raise a flag of their own nor clear the caller's. Any
// floating-point step that crept back into the library would show here as a
// changed digit, a trap or a flag.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/exceptions.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"
#include "numtext/scale.h"
#include "random_extended.h"
#include "x87.h"

namespace {

using vexotest::ControlWord;
using vexotest::ControlWordReport;
using vexotest::kExceptionFlags;
using vexotest::kStandardControlWord;
using vexotest::StatusWord;
using vexotest::UnderControlWord;

struct CallerMode {
  const char* name;
  std::uint16_t controlWord;

  friend void PrintTo(const CallerMode& mode, std::ostream* os) { *os << mode.name; }
};

// Precision control is bits 8-9 (00: 24 bits, 10: 53 bits), rounding control
// bits 10-11 (01: down, 10: up, 11: toward zero); bits 0-5 mask the traps.
const CallerMode kCallerModes[] = {
    {"53-bit precision", 0x027F},
    {"24-bit precision", 0x007F},
    {"rounding down", 0x077F},
    {"rounding up", 0x0B7F},
    {"rounding toward zero", 0x0F7F},
    {"53-bit precision rounding up", 0x0A7F},
    {"24-bit precision toward zero", 0x0C7F},
    {"traps on for invalid operation, division by zero and overflow", vexotest::kTrappingControlWord},
    {"those traps with 53-bit precision toward zero", vexotest::kTrappingForeignControlWord},
};

std::vector<long double> LongDoubles(const std::vector<numtext::Extended>& values) {
  std::vector<long double> result;
  for (const numtext::Extended& x : values) result.push_back(numtext::ToLongDouble(x));
  return result;
}

std::string HexBits(long double x) { return vexotest::HexBits(numtext::ToExtended(x)); }

class CallerModeTest : public testing::TestWithParam<CallerMode> {
 protected:
  std::uint16_t Word() const { return GetParam().controlWord; }
};

TEST_P(CallerModeTest, GeneralFormIsUnchanged) {
  for (const long double x : LongDoubles(vexotest::RandomNormalValues(400, 0x5EED0008))) {
    const std::string expected = numtext::FloatToGeneralText(x, '.').str();
    std::string text;
    const ControlWordReport report = UnderControlWord(Word(), [&] { text = numtext::FloatToGeneralText(x, '.').str(); });
    ASSERT_EQ(report.wordAfter, report.wordLoaded);
    EXPECT_EQ(text, expected) << HexBits(x);
  }
}

TEST_P(CallerModeTest, PlainFormIsUnchanged) {
  for (const long double x : LongDoubles(vexotest::RandomNormalValues(100, 0x5EED0009))) {
    const std::string expected = numtext::FloatToPlainText(x, '.').str();
    std::string text;
    const ControlWordReport report = UnderControlWord(Word(), [&] { text = numtext::FloatToPlainText(x, '.').str(); });
    ASSERT_EQ(report.wordAfter, report.wordLoaded);
    EXPECT_EQ(text, expected) << HexBits(x);
  }
}

std::vector<std::string> ParseTexts() {
  std::vector<std::string> texts = {
      "1.5", "0.1", "-1e-4940", "4e-4951", "1e4932", "1.18e4932", "1e33", "1e400", "12345678901234567890123",
      "1" + std::string(4932, '0'), "0." + std::string(4940, '9'), "1.19e4932", "1e4933", "-1e-4999",
      "3.14159265358979323846264338327950288", "0.000123456789012345678e-17"};
  std::mt19937_64 random(0x5EED000A);
  for (int i = 0; i < 200; ++i) {
    std::string digits = std::to_string(random() % 10000000000000000000ull);
    const int at = static_cast<int>(random() % digits.size());
    digits.insert(at, ".");
    texts.push_back(digits + "e" + std::to_string(static_cast<int>(random() % 9800) - 4900));
  }
  return texts;
}

TEST_P(CallerModeTest, ParseIsUnchangedAndLeavesNoFlag) {
  for (const std::string& text : ParseTexts()) {
    const numtext::ParseResult tried = numtext::TryParseFloatText(text, '.');
    const std::optional<std::string> expected =
        tried.ok() ? std::optional(HexBits(numtext::ToLongDouble(tried.value))) : std::nullopt;

    std::optional<long double> parsed;
    const ControlWordReport report = UnderControlWord(Word(), [&] {
      try {
        parsed = numtext::ToLongDouble(numtext::ParseFloatText(text, '.'));
      } catch (const numtext::EConvertError&) {
      }
    });
    ASSERT_EQ(report.wordAfter, report.wordLoaded) << text;
    EXPECT_EQ(report.flagsAfter, 0) << text;
    EXPECT_EQ(parsed ? std::optional(HexBits(*parsed)) : std::nullopt, expected) << text;
  }
}

TEST_P(CallerModeTest, ScalingIsUnchanged) {
  std::mt19937_64 random(0x5EED000B);
  for (int i = 0; i < 300; ++i) {
    const long double x = numtext::ToLongDouble(
        numtext::Extended::FromParts(false, 1 + random() % 32766, random() | vexotest::kLeadingBit));
    const int n = static_cast<int>(random() % 10239) - 5119;
    const long double expected = numtext::ScaleByPowerOfTen(x, n);
    long double scaled = 0;
    const ControlWordReport report = UnderControlWord(Word(), [&] { scaled = numtext::ScaleByPowerOfTen(x, n); });
    ASSERT_EQ(report.wordAfter, report.wordLoaded);
    EXPECT_EQ(HexBits(scaled), HexBits(expected)) << HexBits(x) << " n=" << n;
  }
}

TEST_P(CallerModeTest, ARejectedScalingLeavesTheWord) {
  bool threw = false;
  const ControlWordReport report = UnderControlWord(Word(), [&] {
    try {
      numtext::ScaleByPowerOfTen(1.0L, 6000);
    } catch (const std::out_of_range&) {
      threw = true;
    }
  });
  EXPECT_TRUE(threw);
  EXPECT_EQ(report.wordAfter, report.wordLoaded);
}

INSTANTIATE_TEST_SUITE_P(CallerModes, CallerModeTest, testing::ValuesIn(kCallerModes),
                         [](const testing::TestParamInfo<CallerMode>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A parse that took its overflow from the x87's flags would take a flag the
// caller left raised for its own: no text is rejected for such a flag,
// whichever way the parse takes.
TEST(ParseFlags, AFlagLeftByTheCallerDoesNotRejectAText) {
  for (const char* text : {"1.5", "12345678901234567890123", "1e4000", "0.1e-4940", "-1e-4999"}) {
    vexotest::RaiseOverflowFlag();
    ASSERT_NE(StatusWord() & vexotest::kOverflowFlag, 0);
    EXPECT_TRUE(numtext::TryParseFloatText(text, '.').ok()) << text;
    vexotest::RaiseOverflowFlag();
    EXPECT_NO_THROW(numtext::ParseFloatText(text, '.')) << text;
  }
  vexotest::ClearExceptionFlags();
}

// The flags the caller left stay as they were, and the parse still sees its
// own overflow, which it finds in its integers.
TEST(ParseFlags, KeepsTheFlagsTheCallerLeftAndStillSeesItsOwnOverflow) {
  struct Case {
    const char* text;
    bool accepted;
  };
  for (const Case& c : {Case{"1.5", true}, Case{"12345678901234567890123", true}, Case{"1e-4999", true},
                        Case{"1e4933", false}}) {
    vexotest::RaiseOverflowFlag();
    const auto before = StatusWord() & kExceptionFlags;
    EXPECT_EQ(numtext::TryParseFloatText(c.text, '.').ok(), c.accepted) << c.text;
    EXPECT_EQ(StatusWord() & kExceptionFlags, before) << c.text;
    EXPECT_EQ(ControlWord(), kStandardControlWord) << c.text;
  }
  vexotest::ClearExceptionFlags();
}

// Underflow and overflow raise no flag either.
TEST(ParseFlags, NoFlagIsLeftAfterUnderflowOrOverflow) {
  for (const char* text : {"1e-4940", "1e-4999", "1e4933", "0.1"}) {
    vexotest::ClearExceptionFlags();
    numtext::TryParseFloatText(text, '.');
    EXPECT_EQ(StatusWord() & kExceptionFlags, 0) << text;
  }
  EXPECT_EQ(ControlWord(), kStandardControlWord);
}

}  // namespace
