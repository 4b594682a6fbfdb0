// The hex float notation against the C library's on x86-64, where long double
// is the format: strtold reads the texts written here, the reader here reads
// printf("%La")'s, and both readers give the same bits for texts with more
// bits than a value holds, where strtold rounds exactly. Black-box
// comparisons only, on generated values and texts of every class.
#include <gtest/gtest.h>

#include "numtext/extended.h"

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "extended_values.h"
#include "numtext/hex_float.h"
#include "random_extended.h"
#include "random_hex_float.h"

namespace {

using numtext::Extended;
using numtext::ExtendedClass;
using vexotest::OperandClass;

Extended Strtold(const std::string& text) {
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  EXPECT_EQ(end, text.c_str() + text.size()) << text << ": strtold stopped early";
  return numtext::ToExtended(value);
}

std::string PrintfLa(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", numtext::ToLongDouble(x));
  return text;
}

// The encodings every reader gives back as they are: zero, the denormals
// proper, the normals and infinity.
bool IsCanonical(Extended x) {
  const ExtendedClass kind = numtext::Classify(x);
  return kind == ExtendedClass::kZero || kind == ExtendedClass::kNormal || kind == ExtendedClass::kInfinity ||
         (kind == ExtendedClass::kDenormal && (x.significand >> 63) == 0);
}

const char* ClassName(OperandClass kind) {
  static const char* const kNames[] = {"zero",   "denormal",       "pseudo-denormal", "normal",
                                       "normal near the ends", "unnormal", "infinity", "quiet NaN",
                                       "signalling NaN",       "pseudo-NaN", "pseudo-infinity"};
  return kNames[static_cast<int>(kind)];
}

TEST(HexFloatAgainstGlibc, EachReadsTheOthersTextsOfGeneratedValues) {
  std::mt19937_64 random(0x1A5F10A7);
  const std::size_t count = vexotest::HexFloatSampleCount();
  struct Tally {
    std::size_t values = 0;
    std::size_t identical = 0;
  };
  std::map<int, Tally> tallies;
  for (std::size_t i = 0; i < count && !HasFailure(); ++i) {
    const OperandClass kind = vexotest::kEveryOperandClass[i % std::size(vexotest::kEveryOperandClass)];
    const Extended x = vexotest::RandomOperand(kind, random);
    const std::string ours = numtext::FloatToHexFloatText(x).str();
    const std::string theirs = PrintfLa(x);

    const Extended oursByStrtold = Strtold(ours);
    EXPECT_EQ(oursByStrtold, numtext::TryParseHexFloatText(ours).value) << ours;
    if (IsCanonical(x)) {
      EXPECT_EQ(oursByStrtold, x) << ours;
    }

    const numtext::HexFloatResult theirsByUs = numtext::TryParseHexFloatText(theirs);
    EXPECT_TRUE(theirsByUs.ok()) << theirs << ": " << numtext::HexFloatErrorName(theirsByUs.error);
    EXPECT_EQ(theirsByUs.value, Strtold(theirs)) << theirs;
    if (IsCanonical(x)) {
      EXPECT_EQ(theirsByUs.value, x) << theirs;
    }

    Tally& tally = tallies[static_cast<int>(kind)];
    ++tally.values;
    tally.identical += ours == theirs;
    // glibc writes a denormal from the fixed point of field 1
    // ("0x0.000000000000001p-16385"), not from its leading bit; every other
    // class it writes in this very shape.
    if (kind != OperandClass::kDenormal) {
      EXPECT_EQ(ours, theirs) << vexotest::HexBits(x);
    }
  }
  for (const auto& [kind, tally] : tallies)
    std::printf("%-22s %zu of %zu texts byte for byte as printf(\"%%La\")\n", ClassName(static_cast<OperandClass>(kind)),
                tally.identical, tally.values);
}

// Where the two readers differ, the exact value decides; glibc's strtold
// (2.36) rounds some denormals twice, first to 64 bits and then to the
// denormal grid: "0x1.0000000000000005p-16384" is 2^61 + 5/8 units of that
// grid, which it reads as 2^61 units.
TEST(HexFloatAgainstGlibc, ReadsGeneratedTextsAsStrtoldDoesWhereStrtoldIsExact) {
  vexotest::RandomHexFloats samples(0x7E47);
  const std::size_t count = vexotest::HexFloatSampleCount();
  std::size_t strtoldInexact = 0;
  for (std::size_t i = 0; i < count && !HasFailure(); ++i) {
    const vexotest::HexFloatSample sample = samples.Next();
    const numtext::HexFloatResult ours = numtext::TryParseHexFloatText(sample.text);
    ASSERT_NE(ours.error, numtext::HexFloatError::kSyntax) << sample.text;
    // The refusals as the C library's readers give them: infinity, zero.
    const Extended oursAsStrtold = ours.ok() ? ours.value
                                   : ours.error == numtext::HexFloatError::kOverflow
                                       ? Extended::FromParts(sample.negative, 0x7FFF, vexotest::kLeadingBit)
                                       : Extended::FromParts(sample.negative, 0, 0);
    const Extended theirs = Strtold(sample.text);
    if (theirs == oursAsStrtold) continue;
    const Extended exact = vexotest::ExactValueOf(sample);
    EXPECT_EQ(oursAsStrtold, exact) << sample.text;
    EXPECT_EQ(theirs.exponentField(), 0u) << sample.text << ": strtold is off outside the denormals";
    ++strtoldInexact;
  }
  std::printf("%zu of %zu texts read by strtold other than exactly rounded, all denormals\n", strtoldInexact, count);
}

}  // namespace

#endif
