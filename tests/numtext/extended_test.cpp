// The bits as hex text and back: what vexo-cli prints with --bits and what
// test corpora are written in, so the two must be exact inverses and the
// reading strict. Then the classes of the encodings, which the general form,
// the scaling and the parse's overflow check all go by.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/extended.h"
#include "random_extended.h"

namespace {

using numtext::Extended;
using numtext::TryParseHexText;
using numtext::FloatToHexText;
using vexotest::Bits;

// One encoding with its 20-digit text, used in both directions by the two tests below. The text is
// written out by hand rather than computed, so a mistake shared by the writer and the reader still
// shows.
struct HexRow {
  const char* label;
  Extended value;
  const char* text;

  // GoogleTest finds this by argument-dependent lookup and shows the label for a failing row. The
  // suite has no name generator, so the test names carry only the row's index.
  friend void PrintTo(const HexRow& row, std::ostream* os) { *os << row.label; }
};

class HexTextTest : public testing::TestWithParam<HexRow> {};

TEST_P(HexTextTest, WritesTheSignAndExponentFirstInUpperCase) {
  EXPECT_EQ(FloatToHexText(GetParam().value), GetParam().text);
}

// A rejected text gives an empty optional, which equals no value, so it fails here too. The NaN
// row needs an equality that goes by bits, since a NaN never equals itself numerically.
TEST_P(HexTextTest, ReadsItBack) { EXPECT_EQ(TryParseHexText(GetParam().text), GetParam().value); }

// The two zeros differ in the first digit only, and the smallest denormal has nothing but leading
// zeros before its 1, so a lost sign or missing padding shows. In the last row neighbouring digits
// differ, which reveals a swap or a shift.
const HexRow kHexRows[] = {
    {"1", vexotest::kOne, "3FFF8000000000000000"},
    {"-0.5", Bits(0xBFFE, 0x8000000000000000), "BFFE8000000000000000"},
    {"0", vexotest::kZero, "00000000000000000000"},
    {"negative zero", vexotest::kNegativeZero, "80000000000000000000"},
    {"the smallest denormal: the last digit", vexotest::kSmallestDenormal, "00000000000000000001"},
    {"the largest finite value", vexotest::kLargestFinite, "7FFEFFFFFFFFFFFFFFFF"},
    {"the indefinite NaN", vexotest::kIndefinite, "FFFFC000000000000000"},
    {"every digit in its place", Bits(0x1234, 0x56789ABCDEF01234), "123456789ABCDEF01234"},
};
INSTANTIATE_TEST_SUITE_P(Values, HexTextTest, testing::ValuesIn(kHexRows));

TEST(HexText, RoundTripsEveryEncoding) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(0x5EED0013);
  for (int i = 0; i < 20000; ++i) {
    // All 80 bits at random: unnormals, NaNs and pseudo-denormals included.
    const Extended x{random(), static_cast<std::uint16_t>(random())};
    const std::string text = FloatToHexText(x);
    ASSERT_EQ(text.size(), 20u);
    ASSERT_EQ(TryParseHexText(text), x) << text;
  }
}

TEST(HexText, ReadsLowerCaseAndMixedCase) {
  EXPECT_EQ(TryParseHexText("bffe8000000000000000"), Bits(0xBFFE, 0x8000000000000000));
  EXPECT_EQ(TryParseHexText("7fFeFfFfFfFfFfFfFfFf"), vexotest::kLargestFinite);
  // The split falls after the fourth digit: abcd is the sign and exponent, and efABCDEF01234567
  // the significand, where the case changes midway.
  EXPECT_EQ(TryParseHexText("abcdefABCDEF01234567"), Bits(0xABCD, 0xEFABCDEF01234567));
}

TEST(HexText, RejectsAnythingButTwentyHexDigits) {
  const std::string valid = "3FFF8000000000000000";
  // From the first text with a G on, each is 20 characters long, so a length check alone cannot
  // reject it. The literal with the NUL is in two pieces because "\0" followed directly by zeros
  // would be read as one octal escape, and the explicit 20 keeps the string from ending at the
  // NUL.
  const std::vector<std::string> texts = {
           std::string(),
           valid.substr(0, 19),
           valid + "0",
           std::string(40, '0'),
           "3FFF800000000000000G",
           "G3FF8000000000000000",
           "3FFF80000000 0000000",
           " 3FFF800000000000000",
           "3FFF800000000000000 ",
           "-3FF8000000000000000",
           "+3FF8000000000000000",
           "0x3FFF80000000000000",
           "3FFF8000000000000.00",
           std::string("3FFF8000000\0" "00000000", 20),
           // The characters just past each range of digits.
           "3FFF800000000000000/",
           "3FFF800000000000000:",
           "3FFF800000000000000@",
           "3FFF800000000000000`",
           "3FFF800000000000000g",
           // "A" with the top bit set.
           "3FFF800000000000000\xC1",
  };
  for (const std::string& text : texts) {
    // PrintToString escapes the NUL and the non-ASCII byte, which would garble the message if
    // written raw.
    EXPECT_EQ(TryParseHexText(text), std::nullopt) << testing::PrintToString(text);
  }
}

struct ClassRow {
  const char* label;
  Extended value;
  numtext::ExtendedClass expected;

  friend void PrintTo(const ClassRow& row, std::ostream* os) { *os << row.label; }
};

class ClassifyTest : public testing::TestWithParam<ClassRow> {};

// The sign must not affect the class, so each row is tried with both signs and the table needs no
// negated copies. The casts to int make a mismatch print as two numbers.
TEST_P(ClassifyTest, GivesTheClassTheX87ReadsTheOperandAs) {
  const ClassRow& row = GetParam();
  EXPECT_EQ(static_cast<int>(numtext::Classify(row.value)), static_cast<int>(row.expected));
  EXPECT_EQ(static_cast<int>(numtext::Classify(vexotest::Negated(row.value))), static_cast<int>(row.expected))
      << "negated";
}

using enum numtext::ExtendedClass;
// The significand's top bit is explicit in this format, so it can disagree with the exponent
// field. Field 0 is zero or denormal whatever that bit says; any other field with the bit clear is
// an unnormal, even 0x7FFF. With the bit set, 0x7FFF is infinity if the remaining bits are zero
// and a NaN otherwise. Unqualified names here are classes, while those with vexotest:: are values.
const ClassRow kClassRows[] = {
    {"zero", vexotest::kZero, kZero},
    {"the smallest denormal", vexotest::kSmallestDenormal, kDenormal},
    {"the largest denormal", vexotest::kLargestDenormal, kDenormal},
    {"a pseudo-denormal: field 0 with the leading bit set", Bits(0x0000, 0x8000000000000000), kDenormal},
    {"the smallest normal", vexotest::kSmallestNormal, kNormal},
    {"1", vexotest::kOne, kNormal},
    {"the largest finite value", vexotest::kLargestFinite, kNormal},
    {"infinity", vexotest::kInfinity, kInfinity},
    {"a quiet NaN", vexotest::kQuietNaN, kNaN},
    {"a signalling NaN: the lowest bit alone", Bits(0x7FFF, 0x8000000000000001), kNaN},
    {"the indefinite NaN", vexotest::kIndefinite, kNaN},
    {"an unnormal", Bits(0x3FFF, 0x4000000000000000), kUnnormal},
    {"a pseudo-zero", Bits(0x4000, 0), kUnnormal},
    {"an unnormal with the largest finite field", Bits(0x7FFE, 0x7FFFFFFFFFFFFFFF), kUnnormal},
    {"a pseudo-infinity", Bits(0x7FFF, 0), kUnnormal},
    {"a pseudo-NaN", Bits(0x7FFF, 0x4000000000000000), kUnnormal},
};
INSTANTIATE_TEST_SUITE_P(Encodings, ClassifyTest, testing::ValuesIn(kClassRows));

}  // namespace
