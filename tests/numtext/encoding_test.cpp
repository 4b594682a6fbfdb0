// The encoding's kind and fields as a front end shows them, and its
// neighbours one unit in the last place away.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "extended_values.h"
#include "numtext/extended.h"
#include "random_extended.h"

namespace {

using numtext::EncodingKind;
using numtext::Extended;
using numtext::ExtendedFields;
using vexotest::Bits;
using vexotest::kLeadingBit;

// An encoding with the fields and the kind's printed name expected of it.
struct FieldsRow {
  const char* label;
  Extended value;
  // The exponent is unbiased, the field less 16383, and the significand keeps its explicit leading
  // bit: -2.5 is -1.25 * 2^1, so the exponent is 1 and the significand A000000000000000. Field 0
  // reads as -16382, the same as field 1, because both have the same scale; field 7FFF reads as
  // 16384.
  ExtendedFields fields;
  const char* kindName;

  friend void PrintTo(const FieldsRow& row, std::ostream* os) { *os << row.label; }
};

class FieldsTest : public testing::TestWithParam<FieldsRow> {};

TEST_P(FieldsTest, ReadsSignExponentSignificandAndKind) {
  const ExtendedFields fields = numtext::FieldsOf(GetParam().value);
  EXPECT_EQ(fields, GetParam().fields);
  // Both sides are C strings, so STREQ compares their characters where EXPECT_EQ would compare the
  // pointers. The name is looked up from the kind just read, not from the row's.
  EXPECT_STREQ(numtext::EncodingKindName(fields.kind), GetParam().kindName);
}

// One row for each kind, each of which the class Classify gives must agree
// with (checked below).
const FieldsRow kFieldsRows[] = {
    {"1.5", vexotest::FromDouble(1.5), {false, 0, 0xC000000000000000, EncodingKind::kNormal}, "normal"},
    {"-2.5", vexotest::FromDouble(-2.5), {true, 1, 0xA000000000000000, EncodingKind::kNormal}, "normal"},
    {"zero", vexotest::kZero, {false, -16382, 0, EncodingKind::kZero}, "zero"},
    {"negative zero", vexotest::kNegativeZero, {true, -16382, 0, EncodingKind::kZero}, "zero"},
    {"the smallest denormal: at the smallest normal's scale", vexotest::kSmallestDenormal,
     {false, -16382, 1, EncodingKind::kDenormal}, "denormal"},
    {"a pseudo-denormal", Bits(0x0000, kLeadingBit | 5), {false, -16382, kLeadingBit | 5, EncodingKind::kPseudoDenormal},
     "pseudo-denormal"},
    {"the smallest normal", vexotest::kSmallestNormal, {false, -16382, kLeadingBit, EncodingKind::kNormal}, "normal"},
    {"the largest finite value", vexotest::kLargestFinite,
     {false, 16383, ~std::uint64_t{0}, EncodingKind::kNormal}, "normal"},
    {"an unnormal", Bits(0x3FFF, 0x4000000000000000), {false, 0, 0x4000000000000000, EncodingKind::kUnnormal},
     "unnormal"},
    {"a pseudo-zero", Bits(0xC000, 0), {true, 1, 0, EncodingKind::kPseudoZero}, "pseudo-zero"},
    {"infinity", vexotest::kInfinity, {false, 16384, kLeadingBit, EncodingKind::kInfinity}, "infinity"},
    {"negative infinity", vexotest::Negated(vexotest::kInfinity), {true, 16384, kLeadingBit, EncodingKind::kInfinity},
     "infinity"},
    {"a pseudo-infinity", Bits(0x7FFF, 0), {false, 16384, 0, EncodingKind::kPseudoInfinity}, "pseudo-infinity"},
    {"the indefinite NaN: quiet", vexotest::kIndefinite,
     {true, 16384, 0xC000000000000000, EncodingKind::kQuietNaN}, "quiet NaN"},
    {"a signalling NaN", Bits(0x7FFF, kLeadingBit | 1), {false, 16384, kLeadingBit | 1, EncodingKind::kSignalingNaN},
     "signaling NaN"},
    {"a pseudo-NaN", Bits(0x7FFF, 0x4000000000000000), {false, 16384, 0x4000000000000000, EncodingKind::kPseudoNaN},
     "pseudo-NaN"},
};
INSTANTIATE_TEST_SUITE_P(Encodings, FieldsTest, testing::ValuesIn(kFieldsRows));

// The fine kinds refine Classify's classes; they never cross them.
numtext::ExtendedClass ClassOfKind(EncodingKind kind) {
  // The default gathers the unnormal, pseudo-zero, pseudo-infinity and pseudo-NaN, which all share
  // the class kUnnormal. A kind added to the enum also lands there until it gets its own case.
  switch (kind) {
    case EncodingKind::kZero: return numtext::ExtendedClass::kZero;
    case EncodingKind::kDenormal:
    case EncodingKind::kPseudoDenormal: return numtext::ExtendedClass::kDenormal;
    case EncodingKind::kNormal: return numtext::ExtendedClass::kNormal;
    case EncodingKind::kInfinity: return numtext::ExtendedClass::kInfinity;
    case EncodingKind::kQuietNaN:
    case EncodingKind::kSignalingNaN: return numtext::ExtendedClass::kNaN;
    default: return numtext::ExtendedClass::kUnnormal;
  }
}

// Checks two things on 500 operands of each class: that the kind falls in the class Classify
// gives, and that sign, exponent and significand are enough to rebuild the encoding.
TEST(Fields, KindsRefineTheClassesOfEveryEncoding) {
  std::mt19937_64 random(0x5EED0026);
  for (vexotest::OperandClass operand : vexotest::kEveryOperandClass) {
    for (int i = 0; i < 500; ++i) {
      const Extended x = vexotest::RandomOperand(operand, random);
      const ExtendedFields fields = numtext::FieldsOf(x);
      ASSERT_EQ(ClassOfKind(fields.kind), numtext::Classify(x)) << vexotest::HexBits(x);
      // The fields give the encoding back.
      const unsigned field = x.exponentField() == 0 ? 0u : static_cast<unsigned>(fields.exponent + numtext::kExponentBias);
      // The field can't be had from the exponent alone: -16382 + 16383 is 1 for a denormal too,
      // which would turn field 0 into field 1. That is why field 0 is taken from x itself and only
      // the other fields are computed.
      ASSERT_EQ(Extended::FromParts(fields.negative, field, fields.significand), x);
    }
  }
}

// A value and the encodings expected one step down and one step up. Where there is no step to
// take, the row repeats the value itself: on both sides for a NaN or an unnormal, on the outer
// side for an infinity.
struct NeighbourRow {
  const char* label;
  Extended value;
  Extended below;
  Extended above;

  friend void PrintTo(const NeighbourRow& row, std::ostream* os) { *os << row.label; }
};

class NeighbourTest : public testing::TestWithParam<NeighbourRow> {};

TEST_P(NeighbourTest, StepsOneUnitInTheLastPlace) {
  EXPECT_EQ(numtext::NextBelow(GetParam().value), GetParam().below);
  EXPECT_EQ(numtext::NextAbove(GetParam().value), GetParam().above);
}

constexpr Extended kMinusSmallestDenormal = vexotest::Negated(vexotest::kSmallestDenormal);
constexpr Extended kMinusInfinity = vexotest::Negated(vexotest::kInfinity);

// The unit changes at a power of two: above 1 the last place is worth 2^-63, below it 2^-64, hence
// field 3FFE with all bits set. Denormals meet normals without a gap, as field 0 with significand
// 2^63 - 1 is followed by field 1 with 2^63. A pseudo-denormal steps to the normal encodings
// around its value, never to another pseudo-denormal.
const NeighbourRow kNeighbourRows[] = {
    {"1: the step below is half the step above", vexotest::kOne, Bits(0x3FFE, ~std::uint64_t{0}),
     Bits(0x3FFF, kLeadingBit | 1)},
    {"-1", vexotest::Negated(vexotest::kOne), Bits(0xBFFF, kLeadingBit | 1), Bits(0xBFFE, ~std::uint64_t{0})},
    {"zero: the smallest denormals of both signs", vexotest::kZero, kMinusSmallestDenormal,
     vexotest::kSmallestDenormal},
    {"negative zero: the same", vexotest::kNegativeZero, kMinusSmallestDenormal, vexotest::kSmallestDenormal},
    {"the smallest denormal steps down to zero", vexotest::kSmallestDenormal, vexotest::kZero, Bits(0x0000, 2)},
    {"its negative steps up to negative zero", kMinusSmallestDenormal, Bits(0x8000, 2), vexotest::kNegativeZero},
    {"the largest denormal steps into field 1", vexotest::kLargestDenormal, Bits(0x0000, kLeadingBit - 2),
     vexotest::kSmallestNormal},
    {"the smallest normal steps back into field 0", vexotest::kSmallestNormal, vexotest::kLargestDenormal,
     Bits(0x0001, kLeadingBit | 1)},
    {"a pseudo-denormal steps from the smallest normal's value", Bits(0x0000, kLeadingBit), vexotest::kLargestDenormal,
     Bits(0x0001, kLeadingBit | 1)},
    {"the largest finite value steps up into infinity", vexotest::kLargestFinite,
     Bits(0x7FFE, ~std::uint64_t{0} - 1), vexotest::kInfinity},
    {"infinity", vexotest::kInfinity, vexotest::kLargestFinite, vexotest::kInfinity},
    {"negative infinity", kMinusInfinity, kMinusInfinity, vexotest::Negated(vexotest::kLargestFinite)},
    {"a NaN has none", vexotest::kQuietNaN, vexotest::kQuietNaN, vexotest::kQuietNaN},
    {"an unnormal has none", Bits(0x3FFF, 1), Bits(0x3FFF, 1), Bits(0x3FFF, 1)},
};
INSTANTIATE_TEST_SUITE_P(Values, NeighbourTest, testing::ValuesIn(kNeighbourRows));

// The order of two values the x87 writes (zeros, denormals, normals): their
// magnitudes grow with the field, then with the significand.
int CompareValues(Extended a, Extended b) {
  // The pair compares the field first and the significand second, which orders magnitudes only
  // when the leading bit is set in every field but 0 and clear there. A pseudo-denormal breaks
  // this: 0000 8000000000000005 would sort below 0001 8000000000000000 although it is the larger.
  const auto magnitude = [](Extended x) { return std::pair(x.exponentField(), x.significand); };
  const auto zero = [](Extended x) { return numtext::Classify(x) == numtext::ExtendedClass::kZero; };
  // Zeros of either sign are equal, so this comes before any look at the signs.
  if (zero(a) && zero(b)) return 0;
  if (a.negative() != b.negative() && !(zero(a) || zero(b))) return a.negative() ? -1 : 1;
  // When one operand is zero its sign means nothing and the other's decides. For +0 against the
  // smallest negative denormal, b supplies the sign: the magnitudes give -1, the negation turns it
  // into 1, and zero is the greater.
  const bool negative = zero(a) ? b.negative() : a.negative();
  const int order = magnitude(a) < magnitude(b) ? -1 : magnitude(b) < magnitude(a) ? 1 : 0;
  // Among negative values the larger magnitude is the lower value, so the order is reversed.
  return negative ? -order : order;
}

// Each neighbour lies on its side of x, and no value of the format lies
// between, which the steps back show: below then above gives x again.
TEST(Neighbours, AreTheNearestValuesOnEachSide) {
  std::mt19937_64 random(0x5EED0027);
  // Only classes whose encodings can come back from a step are used. A pseudo-denormal would
  // return as the normal encoding of its value, and a NaN or an unnormal is its own neighbour,
  // which would fail the strict comparison.
  for (vexotest::OperandClass operand :
       {vexotest::OperandClass::kDenormal, vexotest::OperandClass::kNormal,
        vexotest::OperandClass::kNormalNearTheEnds}) {
    for (int i = 0; i < 2000; ++i) {
      const Extended x = vexotest::RandomOperand(operand, random);
      const Extended below = numtext::NextBelow(x);
      const Extended above = numtext::NextAbove(x);
      // For a finite x this is infinite only when x is the negative value of largest magnitude.
      // The table covers the steps at that end, from the positive side and from the infinities.
      if (numtext::Classify(below) != numtext::ExtendedClass::kInfinity) {
        ASSERT_LT(CompareValues(below, x), 0) << vexotest::HexBits(x);
        // The strict comparison alone would let a step of two units pass. Stepping back up would
        // then stop at the value skipped and not at x.
        ASSERT_EQ(numtext::NextAbove(below), x) << vexotest::HexBits(x);
      }
      // The mirror of the checks above, skipped when x is the largest finite value. For the
      // smallest negative denormal, above is negative zero, and the step back down from there must
      // give the denormal again.
      if (numtext::Classify(above) != numtext::ExtendedClass::kInfinity) {
        ASSERT_GT(CompareValues(above, x), 0) << vexotest::HexBits(x);
        ASSERT_EQ(numtext::NextBelow(above), x) << vexotest::HexBits(x);
      }
    }
  }
}

}  // namespace
