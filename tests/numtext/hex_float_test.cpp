// The hex float notation: the text written for every kind of encoding, the
// value read from texts at the rounding's and the range's borders, each
// reason for a refusal, generated texts against their exact values, and the
// values written and read back.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "extended_values.h"
#include "numtext/hex_float.h"
#include "random_extended.h"
#include "random_hex_float.h"
#include "repeated_text.h"

namespace {

using numtext::Extended;
using numtext::HexFloatError;
using vexotest::Bits;
using vexotest::FromDouble;
using vexotest::kLeadingBit;
using vexotest::Negated;
using vexotest::Repeat;

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The writer.

struct WriteRow {
  // Shown by PrintTo when a row fails; gtest itself names a row only by its index.
  const char* label;
  // Given as an encoding, not as a double, so that a row can hold bit patterns no arithmetic
  // yields, such as an unnormal or a pseudo-infinity.
  Extended value;
  const char* expected;

  // gtest finds this by argument-dependent lookup and calls it for the parameter of a failing
  // test. The bits are printed because several rows share one text: "nan" alone would not tell
  // which encoding failed.
  friend void PrintTo(const WriteRow& row, std::ostream* os) {
    *os << row.label << " (" << vexotest::HexBits(row.value) << ")";
  }
};

// Each row of an instantiated table runs through both tests below, so one expected text checks
// both entry points of the writer.
class HexFloatWriteTest : public testing::TestWithParam<WriteRow> {};

TEST_P(HexFloatWriteTest, WritesTheExpectedText) {
  const WriteRow& row = GetParam();
  EXPECT_EQ(numtext::FloatToHexFloatText(row.value), row.expected);
}

// The buffer gets no room beyond the documented size. The longest text in the table,
// "-0x8.000000000000001p-16385", takes 27 characters: sign, "0x", one digit, the point, 15 digits,
// "p" and a signed exponent of five digits.
TEST_P(HexFloatWriteTest, FormatHexFloatWritesTheSameTextWithinTheDocumentedSize) {
  const WriteRow& row = GetParam();
  // Exactly the documented size on the heap, so that a write past it shows.
  const auto buffer = std::make_unique<char[]>(numtext::kMaxHexFloatTextLength);
  // The returned length alone marks the end of the text; the check below builds its string from it
  // and does not look for a terminating NUL.
  const std::size_t length = numtext::FormatHexFloat(row.value, buffer.get());
  EXPECT_EQ(std::string(buffer.get(), length), row.expected);
}

// The first digit takes the significand's top four bits, so the written exponent is the exponent
// field less 16383 and less 3: for 1 that is 16383 - 16386 = -3, for the largest finite value
// 32766 - 16386 = 16380. A denormal is shifted up to its leading bit first. 0x123456789 has 33
// bits, so its leading bit weighs 2^32 * 2^-16445 = 2^-16413, which is 8 * 2^-16416; shifted left
// by 3 its digits become 91a2b3c48, hence "0x9.1a2b3c48p-16416".
const WriteRow kEveryEncoding[] = {
    {"zero", vexotest::kZero, "0x0p+0"},
    {"negative zero", vexotest::kNegativeZero, "-0x0p+0"},
    {"1: the leading bit is the first digit's top bit", vexotest::kOne, "0x8p-3"},
    {"1.5", FromDouble(1.5), "0xcp-3"},
    {"-0.1: every digit, the last rounded up", Bits(0xBFFB, 0xCCCCCCCCCCCCCCCD), "-0xc.ccccccccccccccdp-7"},
    {"8: exponent zero is written p+0", FromDouble(8), "0x8p+0"},
    {"1 + 2^-63: zeros inside are kept", Bits(0x3FFF, kLeadingBit + 1), "0x8.000000000000001p-3"},
    {"a-f in lower case", Bits(0x3FFF, 0xABCDEF0000000000), "0xa.bcdefp-3"},
    {"the smallest normal", vexotest::kSmallestNormal, "0x8p-16385"},
    {"the smallest normal's neighbour, negative: the longest text", Negated(Bits(0x0001, kLeadingBit + 1)),
     "-0x8.000000000000001p-16385"},
    {"the largest finite value", vexotest::kLargestFinite, "0xf.fffffffffffffffp+16380"},
    {"the largest finite value, negative", Negated(vexotest::kLargestFinite), "-0xf.fffffffffffffffp+16380"},
    {"the smallest denormal, from its one bit", vexotest::kSmallestDenormal, "0x8p-16448"},
    {"the smallest denormal, negative", Negated(vexotest::kSmallestDenormal), "-0x8p-16448"},
    {"the largest denormal: 63 bits", vexotest::kLargestDenormal, "0xf.ffffffffffffffep-16386"},
    {"a denormal of 33 bits", Bits(0x0000, 0x123456789), "0x9.1a2b3c48p-16416"},
    {"a pseudo-denormal: the smallest normal's value", Bits(0x0000, kLeadingBit), "0x8p-16385"},
    {"a pseudo-denormal with digits, negative", Bits(0x8000, 0xC000000000000001), "-0xc.000000000000001p-16385"},
    {"an unnormal", Bits(0x3FFF, 0x4000000000000000), "nan"},
    {"an unnormal, negative", Bits(0xBFFF, 0x0000000000000001), "-nan"},
    {"a pseudo-zero", Bits(0x1234, 0), "nan"},
    {"infinity", vexotest::kInfinity, "inf"},
    {"negative infinity", Negated(vexotest::kInfinity), "-inf"},
    {"a pseudo-infinity", Bits(0x7FFF, 0), "nan"},
    {"a pseudo-infinity, negative", Bits(0xFFFF, 0), "-nan"},
    {"the quiet NaN", vexotest::kQuietNaN, "nan"},
    {"a negative quiet NaN with a payload", Bits(0xFFFF, 0xC000000000001234), "-nan"},
    {"a signalling NaN", Bits(0x7FFF, kLeadingBit + 1), "nan"},
    {"a pseudo-NaN", Bits(0x7FFF, 0x4000000000000000), "nan"},
};
// The instance names end in the row's index, so a row added in the middle renumbers those after
// it; filters that name an index then pick another row.
INSTANTIATE_TEST_SUITE_P(EveryEncoding, HexFloatWriteTest, testing::ValuesIn(kEveryEncoding));

// The reader.

struct ReadRow {
  const char* label;
  // A std::string and not a char pointer, since some texts are built at run time and one holds a
  // NUL that has to reach the reader.
  std::string text;
  Extended value;  // {0, 0} when refused
  // kNone marks a row whose text must be accepted.
  HexFloatError error;

  // Texts here run to thousands of characters, so only the first 60 are shown. PrintToString adds
  // quotes and escapes, which makes a trailing blank or an embedded NUL visible.
  friend void PrintTo(const ReadRow& row, std::ostream* os) {
    *os << row.label << ": " << testing::PrintToString(row.text.size() <= 60 ? row.text : row.text.substr(0, 60) + "...");
  }
};

ReadRow Reads(const char* label, std::string text, Extended value) {
  return {label, std::move(text), value, HexFloatError::kNone};
}
// The expected value is all zero bits whatever the text's sign: a refused "-0x1p+16384" must give
// plain zero, not negative zero or infinity. The test compares the value for refusals too.
ReadRow Refuses(const char* label, std::string text, HexFloatError error) {
  return {label, std::move(text), {0, 0}, error};
}

class HexFloatReadTest : public testing::TestWithParam<ReadRow> {};

TEST_P(HexFloatReadTest, GivesTheValueOrTheReason) {
  const ReadRow& row = GetParam();
  const numtext::HexFloatResult result = numtext::TryParseHexFloatText(row.text);
  // Comparing the names rather than the enumerators makes a failure print words such as
  // "overflow". This tells the reasons apart only while their names differ, which the
  // HexFloatErrorName test below pins down.
  EXPECT_STREQ(numtext::HexFloatErrorName(result.error), numtext::HexFloatErrorName(row.error));
  EXPECT_EQ(result.ok(), row.error == HexFloatError::kNone);
  // Checked for every row, accepted or refused. The NaN rows need two equal NaN encodings to
  // compare equal, unlike values of a built-in floating-point type.
  EXPECT_EQ(result.value, row.value);
}

// The exponent is a decimal power of two applied to the hex digits: "0x1.8p+3" is 1.5 * 8 = 12,
// and "-0XF.FP-4" is -15.9375 / 16 = -0.99609375. In "0x1.8e3" the three digits after the point
// weigh 16^-3 together, hence 0x18E3 / 4096. The values passed to FromDouble are all exact in a
// double, so no rounding enters the expectations.
const ReadRow kShapes[] = {
    Reads("with a point and an exponent", "0x1.8p+3", FromDouble(12)),
    Reads("upper case, negative", "-0XF.FP-4", FromDouble(-0.99609375)),
    Reads("the writer's own shape", "0x8p-3", vexotest::kOne),
    Reads("'p' in upper case", "0x8P-3", vexotest::kOne),
    Reads("hex digits of either case", "0xAbCdEf", FromDouble(0xABCDEF)),
    Reads("an explicit plus sign", "+0x1p0", vexotest::kOne),
    Reads("no exponent", "0x10", FromDouble(16)),
    Reads("no sign in the exponent", "0x1p3", FromDouble(8)),
    Reads("an exponent of -0", "0x1p-0", vexotest::kOne),
    Reads("no digit before the point", "0x.8p1", vexotest::kOne),
    Reads("no digit after the point", "0x8.", FromDouble(8)),
    Reads("'e' is a digit, not an exponent", "0x1.8e3", FromDouble(0x18E3 / 4096.0)),
    Reads("zero", "0x0p+0", vexotest::kZero),
    Reads("negative zero", "-0x0p+0", vexotest::kNegativeZero),
    Reads("negative zero, no exponent", "-0x0", vexotest::kNegativeZero),
    Reads("zero with a huge exponent is zero, not an overflow", "0x0.000p+99999999999999999999", vexotest::kZero),
    Reads("inf", "inf", vexotest::kInfinity),
    Reads("INF", "INF", vexotest::kInfinity),
    Reads("infinity, negative, mixed case", "-InFiNiTy", Negated(vexotest::kInfinity)),
    Reads("+inf", "+inf", vexotest::kInfinity),
    Reads("nan: the quiet NaN", "nan", vexotest::kQuietNaN),
    Reads("-NaN: its sign kept", "-NaN", Negated(vexotest::kQuietNaN)),
};
INSTANTIATE_TEST_SUITE_P(Shapes, HexFloatReadTest, testing::ValuesIn(kShapes));

// A significand holds 64 bits, so above 1 the unit is 2^-63 and the 16th hex digit after "0x1."
// counts halves of it: 1 is a tie down to the even 0, 3 a tie up to the even 2. Denormals lie on a
// grid of 2^-16445. "0x1.0000000000000005p-16384" is 2^61 + 5/8 units and rounds up to 2^61 + 1.
// Rounding to 64 bits first would turn 5/8 into 1/2, and that new tie would then fall to the even
// 2^61.
const ReadRow kRounding[] = {
    Reads("1 + 2^-64: a tie, the even neighbour below", "0x1.0000000000000001p+0", vexotest::kOne),
    Reads("1 + 3 * 2^-64: a tie, the even neighbour above", "0x1.0000000000000003p+0", Bits(0x3FFF, kLeadingBit + 2)),
    Reads("just above a tie, by a digit past the 32 held", "0x1.0000000000000001" + std::string(40, '0') + "1p+0",
          Bits(0x3FFF, kLeadingBit + 1)),
    Reads("just below a tie", "0x1.0000000000000000" + std::string(40, 'f') + "p+0", vexotest::kOne),
    Reads("a tie followed by 3000 zeros stays a tie", "0x1.0000000000000001" + std::string(3000, '0') + "p+0",
          vexotest::kOne),
    Reads("65 ones: a tie, carried into the next exponent", "0x1.ffffffffffffffffp+0", FromDouble(2)),
    Reads("2 - 2^-64 in the writer's shape: a tie, carried to 2", "0xf.fffffffffffffff8p-3", FromDouble(2)),
    Reads("the largest value and just under half a unit", "0xf.fffffffffffffff7ffffp+16380",
          vexotest::kLargestFinite),
    Reads("1.5 units of the denormal grid: a tie, up to 2", "0x3p-16446", Bits(0x0000, 2)),
    Reads("2.5 units of the denormal grid: a tie, down to 2", "0x5p-16446", Bits(0x0000, 2)),
    Reads("2.5 units and a digit past the held ones", "0x5." + std::string(40, '0') + "1p-16446", Bits(0x0000, 3)),
    Reads("2^-16400 (1 + 2^-64): bits under the denormal grid round away", "0x1.0000000000000001p-16400",
          Bits(0x0000, std::uint64_t{1} << 45)),
    Reads("2^-16400 (1 + 2^-20): exact on the grid", "0x1.00001p-16400",
          Bits(0x0000, (std::uint64_t{1} << 45) + (std::uint64_t{1} << 25))),
    Reads("2^61 + 5/8 units of the denormal grid: rounded once, not to 64 bits first", "0x1.0000000000000005p-16384",
          Bits(0x0000, 0x2000000000000001)),
    Reads("the largest denormal and half a unit: a tie, carried into field 1", "0x7fffffffffffffff.8p-16445",
          vexotest::kSmallestNormal),
    Reads("the largest denormal and just under half a unit", "0x7fffffffffffffff.7fffp-16445",
          vexotest::kLargestDenormal),
    Reads("the smallest denormal", "0x1p-16445", vexotest::kSmallestDenormal),
    Reads("just above half the smallest denormal", "0x1.0000000000000001p-16446", vexotest::kSmallestDenormal),
    Reads("half the smallest denormal and a digit past the held ones",
          "-0x1." + std::string(40, '0') + "1p-16446", Negated(vexotest::kSmallestDenormal)),
    Reads("2^16383: the largest power of two", "0x8p+16380", Bits(0x7FFE, kLeadingBit)),
};
INSTANTIATE_TEST_SUITE_P(Rounding, HexFloatReadTest, testing::ValuesIn(kRounding));

// Position and exponent have to be added up before the range is judged: 4000 zeros after the point
// put the 1 at 16^-4001 = 2^-16004, which "p+16004" brings back to 1. In the last row the 2000
// ones weigh 2^7996 at the top, so the result lies just above 1; its bits repeat as 1000, the
// first 64 give 0x8888888888888888, and the 65th is a 1 with more behind it, which rounds the last
// digit up to 9.
const ReadRow kLongTexts[] = {
    Reads("5000 leading zeros", "0x" + std::string(5000, '0') + "1p+0", vexotest::kOne),
    Reads("4000 zeros after the point", "0x0." + std::string(4000, '0') + "1p+16004", vexotest::kOne),
    Reads("4000 integer digits past the held ones", "0x1" + std::string(4000, '0') + "p-16000", vexotest::kOne),
    Reads("zeros on both sides of the point", "0x1" + std::string(4000, '0') + "." + std::string(4000, '0') + "p-16000",
          vexotest::kOne),
    Reads("3000 f digits: 2^12000 - 1, rounded up to a power of two", "0x" + std::string(3000, 'f') + "p-12000",
          vexotest::kOne),
    Reads("a 1 far below the last bit", "0x1." + std::string(5000, '0') + "1", vexotest::kOne),
    Reads("3000 exponent digits", "0x1p+" + std::string(3000, '0') + "3", FromDouble(8)),
    Reads("2000 ones, rounded up by the bits past the 64th", "0x" + Repeat("1", 2000) + "p-7996",
          Bits(0x3FFF, 0x8888888888888889)),
};
INSTANTIATE_TEST_SUITE_P(LongTexts, HexFloatReadTest, testing::ValuesIn(kLongTexts));

// Range is judged after rounding. The largest value has an odd significand, so half an ulp more is
// a tie that goes up to 2^16384 and overflows; half the smallest denormal is a tie between 0 and 1
// units and goes to the even 0, an underflow. An exponent of 20 or more digits exceeds 64 bits
// here and must still count as huge, not wrap round into range. The text with a NUL passes its
// length of 4, as the literal would otherwise be cut at "0x1".
const ReadRow kRefused[] = {
    Refuses("2^16384", "0x1p+16384", HexFloatError::kOverflow),
    Refuses("negative 2^16384", "-0x1p+16384", HexFloatError::kOverflow),
    Refuses("the largest value and half an ulp: a tie rounded up", "0xf.fffffffffffffff8p+16380",
            HexFloatError::kOverflow),
    Refuses("an exponent of 20 digits", "0x1p+99999999999999999999", HexFloatError::kOverflow),
    Refuses("5000 integer digits", "0x1" + std::string(5000, '0'), HexFloatError::kOverflow),
    Refuses("half the smallest denormal: a tie rounded to zero", "0x1p-16446", HexFloatError::kUnderflow),
    Refuses("negative half the smallest denormal", "-0x1p-16446", HexFloatError::kUnderflow),
    Refuses("2^-99999", "0x1p-99999", HexFloatError::kUnderflow),
    Refuses("an exponent of 30 digits", "0x1p-999999999999999999999999999999", HexFloatError::kUnderflow),
    Refuses("5000 zeros after the point", "0x0." + std::string(5000, '0') + "1", HexFloatError::kUnderflow),
    Refuses("empty", "", HexFloatError::kSyntax),
    Refuses("a sign alone", "-", HexFloatError::kSyntax),
    Refuses("no 0x", "1.5", HexFloatError::kSyntax),
    Refuses("0 alone", "0", HexFloatError::kSyntax),
    Refuses("0x alone", "0x", HexFloatError::kSyntax),
    Refuses("-0x alone", "-0x", HexFloatError::kSyntax),
    Refuses("a point alone", "0x.", HexFloatError::kSyntax),
    Refuses("a point and an exponent", "0x.p1", HexFloatError::kSyntax),
    Refuses("an exponent without digits", "0x1p", HexFloatError::kSyntax),
    Refuses("an exponent sign without digits", "0x1p-", HexFloatError::kSyntax),
    Refuses("a decimal exponent", "0x1.8e+3", HexFloatError::kSyntax),
    Refuses("a blank before", " 0x1", HexFloatError::kSyntax),
    Refuses("a blank after", "0x1p1 ", HexFloatError::kSyntax),
    Refuses("a blank inside", "0x 1", HexFloatError::kSyntax),
    Refuses("a blank before the exponent's digits", "0x1p 1", HexFloatError::kSyntax),
    Refuses("two points", "0x1.2.3", HexFloatError::kSyntax),
    Refuses("a point in the exponent", "0x1p1.5", HexFloatError::kSyntax),
    Refuses("two exponents", "0x1p1p1", HexFloatError::kSyntax),
    Refuses("a hex digit in the exponent", "0x1p1a", HexFloatError::kSyntax),
    Refuses("two exponent signs", "0x1p+-3", HexFloatError::kSyntax),
    Refuses("no hex digit", "0xg", HexFloatError::kSyntax),
    Refuses("a letter after the digits", "0x1g", HexFloatError::kSyntax),
    Refuses("a comma as the point", "0x1,8", HexFloatError::kSyntax),
    Refuses("a NUL inside", std::string("0x1\0", 4), HexFloatError::kSyntax),
    Refuses("two signs", "+-0x1", HexFloatError::kSyntax),
    Refuses("a sign after 0x", "0x-1", HexFloatError::kSyntax),
    Refuses("0b", "0b1", HexFloatError::kSyntax),
    Refuses("a cut word", "infin", HexFloatError::kSyntax),
    Refuses("a longer word", "infinityy", HexFloatError::kSyntax),
    Refuses("a NaN payload", "nan(1)", HexFloatError::kSyntax),
    Refuses("a word after 0x", "0xinf", HexFloatError::kSyntax),
    Refuses("a word with a blank", "inf ", HexFloatError::kSyntax),
};
INSTANTIATE_TEST_SUITE_P(Refused, HexFloatReadTest, testing::ValuesIn(kRefused));

// Every byte, in every place of 16 digits, is a digit exactly when it is one
// of the 22, whatever a case folding or the top bit would make of it.
TEST(HexFloatRead, TakesEveryByteAtEveryPlaceForWhatItIs) {
  const std::string digits = "123456789abcdef0";
  // The first digit stays 1, so the value always has its leading bit in the same place and is
  // never zero.
  for (std::size_t place = 1; place < digits.size(); ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      // A point would be accepted without being a digit, which the equivalence asserted below
      // cannot express.
      if (c == '.') continue;  // a point: the shapes above
      std::string text = "0x" + digits + "p+0";
      // The 2 skips the "0x".
      text[2 + place] = c;
      const numtext::HexFloatResult read = numtext::TryParseHexFloatText(text);
      // Takes the int and not the char: isxdigit is defined for 0 to 255, while a char above 127
      // may be negative.
      const bool isDigit = std::isxdigit(byte) != 0;
      ASSERT_EQ(read.ok(), isDigit) << "byte " << byte << " at " << place;
      if (!isDigit) continue;
      // Sixteen hex digits fill 64 bits at most, so stoull cannot overflow and the expected value
      // needs no rounding.
      const std::uint64_t value = std::stoull(text.substr(2, 16), nullptr, 16);
      const int shift = std::countl_zero(value);
      // Moving the leading bit up to bit 63 costs shift places, which the exponent field gives
      // back. With the digits unchanged, 0x123456789abcdef0 has three leading zero bits: the field
      // is 16383 + 63 - 3 = 16443 and the significand 0x91a2b3c4d5e6f780.
      ASSERT_EQ(read.value, Bits(static_cast<std::uint16_t>(16383 + 63 - shift), value << shift)) << text;
    }
  }
}

// The tests of the reader compare reasons by these names, so two reasons sharing a name would pass
// there unnoticed.
TEST(HexFloatErrorName, NamesEveryReason) {
  EXPECT_STREQ(numtext::HexFloatErrorName(HexFloatError::kNone), "none");
  EXPECT_STREQ(numtext::HexFloatErrorName(HexFloatError::kSyntax), "syntax");
  EXPECT_STREQ(numtext::HexFloatErrorName(HexFloatError::kOverflow), "overflow");
  EXPECT_STREQ(numtext::HexFloatErrorName(HexFloatError::kUnderflow), "underflow");
}

// Generated texts against their exact values, rounded by the big-integer
// reference: the refusals stand for infinity and zero.
TEST(HexFloatExact, ReadsGeneratedTextsAsTheirValuesRoundedOnce) {
  // The fixed seed gives a failing text again on the next run.
  vexotest::RandomHexFloats samples(0x5EED);
  const std::size_t count = vexotest::HexFloatSampleCount();
  // Stops at the first failing sample, so that one fault does not fill the log with thousands of
  // messages.
  for (std::size_t i = 0; i < count && !HasFailure(); ++i) {
    const vexotest::HexFloatSample sample = samples.Next();
    const numtext::HexFloatResult read = numtext::TryParseHexFloatText(sample.text);
    const Extended exact = vexotest::ExactValueOf(sample);
    // The reference rounds into the full format, so a result of infinity or zero means the value
    // left the range. Taking zero for an underflow needs samples with a nonzero digit: "0x0p+0"
    // reads as zero with no error.
    switch (numtext::Classify(exact)) {
      case numtext::ExtendedClass::kInfinity:
        EXPECT_EQ(read.error, HexFloatError::kOverflow) << sample.text;
        break;
      case numtext::ExtendedClass::kZero:
        EXPECT_EQ(read.error, HexFloatError::kUnderflow) << sample.text;
        break;
      default:
        EXPECT_EQ(read.error, HexFloatError::kNone) << sample.text;
        EXPECT_EQ(read.value, exact) << sample.text;
    }
  }
}

// Written and read back.

using vexotest::OperandClass;

// What the reading of a value's text gives: the value itself, in the
// encoding the x87 gives it; a NaN in place of the encodings that have none.
Extended ReadBackOf(Extended x) {
  // This is the expectation of the round trip, and it follows what the writer's text can carry: a
  // NaN's payload and an unnormal's bits are lost, and just the sign remains of them.
  switch (numtext::Classify(x)) {
    case numtext::ExtendedClass::kNaN:
    case numtext::ExtendedClass::kUnnormal:
      return x.negative() ? Negated(vexotest::kQuietNaN) : vexotest::kQuietNaN;
    // The field is 0 here, so setting its lowest bit makes it 1 and leaves the sign alone: 0x8000
    // with significand 0xC000000000000001 comes back as 0x8001 with the same significand. A
    // denormal with a clear leading bit comes back unchanged.
    case numtext::ExtendedClass::kDenormal:
      // A pseudo-denormal weighs as field 1.
      return (x.significand & kLeadingBit) != 0 ? Bits(x.signExponent | 1, x.significand) : x;
    // Zeros with their sign, normals and infinities have one encoding each and must return bit for
    // bit.
    default:
      return x;
  }
}

class HexFloatRoundTripTest : public testing::TestWithParam<OperandClass> {};

TEST_P(HexFloatRoundTripTest, ReadsBackWhatWasWritten) {
  // The class goes into the seed, so each instance draws its own sequence and gives the same
  // values whether it runs alone or with the others.
  std::mt19937_64 random(0x4E7F + static_cast<int>(GetParam()));
  for (int i = 0; i < 20000 && !HasFailure(); ++i) {
    const Extended x = vexotest::RandomOperand(GetParam(), random);
    const numtext::HexFloatText text = numtext::FloatToHexFloatText(x);
    const numtext::HexFloatResult read = numtext::TryParseHexFloatText(text.view());
    // Whatever the encoding, the writer's text must be accepted, as no value it writes can be out
    // of the reader's range. Fatal, since after a refusal there is no value worth comparing.
    ASSERT_TRUE(read.ok()) << text << " " << numtext::HexFloatErrorName(read.error);
    EXPECT_EQ(read.value, ReadBackOf(x)) << text;
    // The shape: the first digit holds the leading bit, and no digit or
    // point is written that the value does not need.
    const std::string_view shown = text.view();
    const std::size_t prefix = shown.find('x');
    // The shape rules do not fit these texts: "inf" and "nan" have no "x", and zero has no leading
    // bit, so its one digit is 0. Searching from the "x" covers both signs of zero.
    if (prefix == std::string_view::npos || shown.substr(prefix) == "x0p+0") continue;
    // Compares characters: in ASCII the lower-case letters follow the decimal digits, so this
    // admits 8, 9 and a to f, the digits with their top bit set.
    EXPECT_GE(shown[prefix + 1], '8') << text;
    // With the first digit at least 8, a 0 before the "p" could only be a needless zero at the end
    // of the fraction, as in "0x8.0p-3".
    EXPECT_EQ(shown.find("0p"), std::string_view::npos) << text;
    EXPECT_EQ(shown.find(".p"), std::string_view::npos) << text;
  }
}

// One instance per operand class, so a failure's index points to the class whose encodings do not
// survive.
INSTANTIATE_TEST_SUITE_P(EveryClass, HexFloatRoundTripTest, testing::ValuesIn(vexotest::kEveryOperandClass));

}  // namespace
