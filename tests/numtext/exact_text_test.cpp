// The exact value: worked examples on every encoding, the longest texts, and
// agreement with the exact reference on generated values of every class.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "exact_extended.h"
#include "extended_values.h"
#include "numtext/exact_text.h"
#include "numtext/general_text.h"
#include "random_extended.h"

namespace {

using numtext::Extended;
using vexotest::Bits;
using vexotest::kLeadingBit;

// Writes into a buffer of exactly kMaxExactTextLength bytes followed by a
// guard, and fails if the guard is touched.
std::string FormatExactGuarded(Extended x, char separator) {
  constexpr std::size_t kGuard = 64;
  std::string buffer(numtext::kMaxExactTextLength + kGuard, '\x7F');
  const std::size_t length = numtext::FormatExact(x, separator, buffer.data());
  EXPECT_LE(length, numtext::kMaxExactTextLength);
  EXPECT_EQ(buffer.substr(numtext::kMaxExactTextLength), std::string(kGuard, '\x7F')) << "wrote past the buffer";
  buffer.resize(length);
  return buffer;
}

struct ExactRow {
  const char* label;
  Extended value;
  char separator;
  std::string text;

  friend void PrintTo(const ExactRow& row, std::ostream* os) { *os << row.label; }
};

class ExactTextTable : public testing::TestWithParam<ExactRow> {};

TEST_P(ExactTextTable, WritesEveryDigit) {
  const ExactRow& row = GetParam();
  EXPECT_EQ(numtext::FloatToExactText(row.value, row.separator), row.text);
  EXPECT_EQ(FormatExactGuarded(row.value, row.separator), row.text);
}

const ExactRow kIntegers[] = {
    {"zero", vexotest::kZero, '.', "0"},
    {"negative zero keeps its sign", vexotest::kNegativeZero, '.', "-0"},
    {"one", vexotest::kOne, '.', "1"},
    {"2^63: the leading bit alone", Bits(0x403E, kLeadingBit), '.', "9223372036854775808"},
    {"2^64 - 1: every bit an integer bit", Bits(0x403E, ~std::uint64_t{0}), '.', "18446744073709551615"},
    {"2^64: twenty digits, two limbs of 18", Bits(0x403F, kLeadingBit), '.', "18446744073709551616"},
    {"10^18: a limb of zeros under a 1", vexotest::FromDouble(1e18), '.', "1000000000000000000"},
    {"2^100", vexotest::FromDouble(0x1p100), '.', "1267650600228229401496703205376"},
    {"-2^100, the separator unused", vexotest::FromDouble(-0x1p100), ',', "-1267650600228229401496703205376"},
};
INSTANTIATE_TEST_SUITE_P(Integers, ExactTextTable, testing::ValuesIn(kIntegers));

const ExactRow kFractions[] = {
    {"one half", vexotest::FromDouble(0.5), '.', "0.5"},
    {"-2.5", vexotest::FromDouble(-2.5), '.', "-2.5"},
    {"-2.5 with a comma", vexotest::FromDouble(-2.5), ',', "-2,5"},
    {"a digit as the separator is only the point", vexotest::FromDouble(2.5), '7', "275"},
    {"2^63 - 0.5: the longest integer part beside a fraction", Bits(0x403D, ~std::uint64_t{0}), '.',
     "9223372036854775807.5"},
    {"-(2^63 - 0.5) with a comma", Bits(0xC03D, ~std::uint64_t{0}), ',', "-9223372036854775807,5"},
    {"0.1's nearest: 67 binary places, 67 digits", Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD), '.',
     "0.1000000000000000000013552527156068805425093160010874271392822265625"},
    {"1/3's nearest", Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), '.',
     "0.33333333333333333334236835143737920361672877334058284759521484375"},
    {"2^-25: 5^25, one full limb of 18 digits", vexotest::FromDouble(0x1p-25), '.', "0.0000000298023223876953125"},
    {"2^-26: 5^26, one digit into a second limb", vexotest::FromDouble(0x1p-26), '.', "0.00000001490116119384765625"},
    {"2^-64", vexotest::FromDouble(0x1p-64), '.', "0.0000000000000000000542101086242752217003726400434970855712890625"},
};
INSTANTIATE_TEST_SUITE_P(Fractions, ExactTextTable, testing::ValuesIn(kFractions));

// No value: written as the general form writes them, with no sign.
const ExactRow kWithoutValue[] = {
    {"infinity", vexotest::kInfinity, '.', "INF"},
    {"negative infinity", vexotest::Negated(vexotest::kInfinity), '.', "INF"},
    {"a quiet NaN", vexotest::kQuietNaN, '.', "NAN"},
    {"the indefinite NaN, negative", vexotest::kIndefinite, '.', "NAN"},
    {"a NaN whose top 16 significand bits are infinity's", Bits(0x7FFF, kLeadingBit | 1), '.', "INF"},
    {"a pseudo-infinity", Bits(0x7FFF, 0), '.', "NAN"},
    {"a pseudo-NaN", Bits(0xFFFF, 1), '.', "NAN"},
    {"an unnormal", Bits(0x3FFF, kLeadingBit >> 1), '.', "NAN"},
    {"a pseudo-zero", Bits(0x3FFF, 0), '.', "NAN"},
};
INSTANTIATE_TEST_SUITE_P(WithoutValue, ExactTextTable, testing::ValuesIn(kWithoutValue));

// The texts of thousands of digits, by length, both ends and the run of
// zeros after the point; the agreement test below checks every digit.
struct LongRow {
  const char* label;
  Extended value;
  std::size_t length;
  std::string head;  // from the start up to the first significant digit, and on
  std::string tail;

  friend void PrintTo(const LongRow& row, std::ostream* os) { *os << row.label; }
};

class ExactTextLongest : public testing::TestWithParam<LongRow> {};

TEST_P(ExactTextLongest, HasItsLengthAndEnds) {
  const LongRow& row = GetParam();
  const std::string text = FormatExactGuarded(row.value, '.');
  EXPECT_EQ(text.size(), row.length);
  EXPECT_EQ(text.substr(0, row.head.size()), row.head);
  EXPECT_EQ(text.substr(text.size() - std::min(text.size(), row.tail.size())), row.tail);
  EXPECT_EQ(numtext::FloatToExactText(row.value, '.'), text);
}

const std::string kSmallestDenormalDigits = "364519953188247460252840593361941981639905081569356334372098048702837168";
const std::string kSmallestDenormalTail = "455562249364447779953479766845703125";
const std::string kSmallestNormalDigits = "336210314311209350626267781732175260259807934484647124010882722980874269";
const std::string kSmallestNormalTail = "924170306781888939440250396728515625";
const std::string kLargestFiniteDigits = "118973149535723176502126385303097020516906332229462420044032373389173700";
const std::string kLargestFiniteTail = "149662444156604419552086811989770240";

const LongRow kLongest[] = {
    {"the smallest denormal, 2^-16445: 16445 places", vexotest::kSmallestDenormal, 16447,
     "0." + std::string(4950, '0') + kSmallestDenormalDigits, kSmallestDenormalTail},
    {"the smallest denormal negated: the longest text of all", vexotest::Negated(vexotest::kSmallestDenormal),
     numtext::kMaxExactTextLength, "-0." + std::string(4950, '0') + kSmallestDenormalDigits, kSmallestDenormalTail},
    {"the largest denormal: 16445 places as well", vexotest::kLargestDenormal, 16447,
     "0." + std::string(4931, '0') + "336210314311209350589815786413350514234523875148452925846892214823938636",
     "544437750635552220046520233154296875"},
    {"the smallest normal, 2^-16382", vexotest::kSmallestNormal, 16384,
     "0." + std::string(4931, '0') + kSmallestNormalDigits, kSmallestNormalTail},
    {"a pseudo-denormal: the same value as the smallest normal", Bits(0x0000, kLeadingBit), 16384,
     "0." + std::string(4931, '0') + kSmallestNormalDigits, kSmallestNormalTail},
    {"the largest finite value: 4933 digits", vexotest::kLargestFinite, 4933, kLargestFiniteDigits, kLargestFiniteTail},
    {"the largest finite value negated", vexotest::Negated(vexotest::kLargestFinite), 4934, "-" + kLargestFiniteDigits,
     kLargestFiniteTail},
};
INSTANTIATE_TEST_SUITE_P(Longest, ExactTextLongest, testing::ValuesIn(kLongest));

// --- Agreement with the exact reference ---------------------------------

// Four primes just below 2^31: their residues are worked in 64 bits.
constexpr std::array<std::uint64_t, 4> kPrimes = {2147483647, 2147483629, 2147483587, 2147483579};
using Residues = std::array<std::uint64_t, kPrimes.size()>;

std::uint64_t PowerModulo(std::uint64_t base, unsigned long exponent, std::uint64_t p) {
  std::uint64_t result = 1;
  for (base %= p; exponent != 0; exponent >>= 1, base = base * base % p) {
    if ((exponent & 1) != 0) result = result * base % p;
  }
  return result;
}

// Reads a digit string nine digits at a time: take(scale, chunk) is to set
// the integer read so far to itself times scale plus chunk.
template <typename Take>
void ForEachNineDigits(std::string_view digits, Take take) {
  for (std::size_t at = 0; at < digits.size(); at += 9) {
    std::uint32_t scale = 1, chunk = 0;
    for (const char c : digits.substr(at, 9)) {
      scale *= 10;
      chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
    }
    take(scale, chunk);
  }
}

// The integer a digit string spells, modulo each prime.
Residues DigitResidues(std::string_view digits) {
  Residues r{};
  ForEachNineDigits(digits, [&r](std::uint32_t scale, std::uint32_t chunk) {
    for (std::size_t j = 0; j < kPrimes.size(); ++j) r[j] = (r[j] * scale + chunk) % kPrimes[j];
  });
  return r;
}

// A finite value as significand * 2^exponent, from its encoding.
long BinaryExponent(Extended x) { return static_cast<long>(std::max(x.exponentField(), 1u)) - 16383 - 63; }

// A text split into its parts; parsed is false for any other shape.
struct ExactParts {
  bool parsed = false;
  bool negative = false;
  std::string digits;  // integer and fraction digits, without the point
  std::size_t fractionDigits = 0;
};

// The shape: an optional "-", the integer digits (no leading "0" but a lone
// one), then optionally the separator and fraction digits that do not end
// in "0".
ExactParts SplitExactText(std::string_view text, char separator) {
  ExactParts parts;
  if (!text.empty() && text[0] == '-') {
    parts.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find(separator);
  const std::string_view integer = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto allDigits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  if (integer.empty() || !allDigits(integer) || (integer.size() > 1 && integer[0] == '0')) return parts;
  if (point != std::string_view::npos && (fraction.empty() || !allDigits(fraction) || fraction.back() == '0')) {
    return parts;
  }
  parts.parsed = true;
  parts.digits = std::string(integer) + std::string(fraction);
  parts.fractionDigits = fraction.size();
  return parts;
}

// Checks the exact text of a finite x against the value, in ways that share
// nothing with how the text was made:
//  - the shape and the sign;
//  - the first 19 significant digits, where they stand and whether a nonzero
//    digit follows them, against the exact reference's |x| * 10^K;
//  - every digit: digits * 2^-e = s * 10^k (k fraction digits, x = s * 2^e)
//    modulo four primes. A wrong digit string passes only if it differs from
//    the right one by a multiple of their product, about 2^124.
void ExpectAgreesWithValue(Extended x, std::string_view text, char separator) {
  SCOPED_TRACE(vexotest::HexBits(x));
  const ExactParts parts = SplitExactText(text, separator);
  ASSERT_TRUE(parts.parsed) << text.substr(0, 80);
  EXPECT_EQ(parts.negative, x.negative());
  const std::size_t first = parts.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    EXPECT_EQ(x.significand, 0u);
    EXPECT_EQ(parts.digits, "0");
    return;
  }

  const std::size_t leading = std::min<std::size_t>(19, parts.digits.size() - first);
  const std::size_t following = parts.digits.size() - first - leading;
  const int k = static_cast<int>(parts.fractionDigits) - static_cast<int>(following);
  const vexotest::ScaledMagnitude scaled = vexotest::ScaleMagnitudeExactly(x, k);
  EXPECT_EQ(std::to_string(scaled.integerPart), parts.digits.substr(first, leading)) << "at 10^" << k;
  const bool nonzeroFollows = parts.digits.find_first_not_of('0', first + leading) != std::string::npos;
  EXPECT_EQ(scaled.fractionIsZero, !nonzeroFollows) << "at 10^" << k;

  const long e = BinaryExponent(x);
  const Residues digits = DigitResidues(parts.digits);
  for (std::size_t j = 0; j < kPrimes.size(); ++j) {
    const std::uint64_t p = kPrimes[j];
    const std::uint64_t left = digits[j] * PowerModulo(2, static_cast<unsigned long>(std::max(-e, 0L)), p) % p;
    const std::uint64_t right = x.significand % p * PowerModulo(10, parts.fractionDigits, p) % p *
                                PowerModulo(2, static_cast<unsigned long>(std::max(e, 0L)), p) % p;
    EXPECT_EQ(left, right) << "modulo " << p;
  }
}

// The slower checks, for a sample: the whole digit string equals the value
// as big integers (digits * 2^-e against s * 10^k), and the text, read back
// by the exact reader, gives the value's own bits (a pseudo-denormal the
// normal encoding of its value). The buffer and the string forms agree.
void ExpectExactlyTheValue(Extended x) {
  SCOPED_TRACE(vexotest::HexBits(x));
  const std::string text = numtext::FloatToExactText(x, '.');
  EXPECT_EQ(FormatExactGuarded(x, '.'), text);
  const ExactParts parts = SplitExactText(text, '.');
  ASSERT_TRUE(parts.parsed) << text.substr(0, 80);
  vexotest::BigUnsigned digits;
  ForEachNineDigits(parts.digits,
                    [&digits](std::uint32_t scale, std::uint32_t chunk) { digits.MultiplyAdd(scale, chunk); });
  vexotest::BigUnsigned scaled(x.significand);
  scaled.MultiplyByPowerOfTen(static_cast<unsigned>(parts.fractionDigits));
  const long e = BinaryExponent(x);
  EXPECT_TRUE(vexotest::BigUnsigned::CompareShifted(digits, std::max(-e, 0L), scaled, std::max(e, 0L)) == 0);

  const Extended canonical = x.exponentField() == 0 && (x.significand & kLeadingBit) != 0
                                 ? Bits(static_cast<std::uint16_t>(x.signExponent | 1), x.significand)
                                 : x;
  EXPECT_EQ(vexotest::HexBits(vexotest::Nearest(text)), vexotest::HexBits(canonical));
}

// Values of every class in turn: those of random_extended.h, and normals
// within 2^70 of 1, where a text has both an integer part and a fraction.
class GeneratedValues {
 public:
  explicit GeneratedValues(std::uint64_t seed) : random_(seed) {}

  Extended Next() {
    constexpr const auto& kClasses = vexotest::kEveryOperandClass;
    constexpr std::size_t kNearOne = std::size(kClasses);
    const std::size_t kind = next_++ % (kNearOne + 1);
    if (kind == kNearOne) {
      const unsigned field = 16383 - 70 + static_cast<unsigned>(random_() % 141);
      return Extended::FromParts((random_() & 1) != 0, field, vexotest::RandomSignificand(random_));
    }
    return vexotest::RandomOperand(kClasses[kind], random_);
  }

 private:
  std::mt19937_64 random_;
  std::size_t next_ = 0;
};

constexpr std::uint64_t kSeed = 0xE8AC7;

bool HasValue(Extended x) {
  return x.exponentField() == 0 || (x.exponentField() != 0x7FFF && (x.significand & kLeadingBit) != 0);
}

// How many generated values the agreement run takes: about a second's worth
// in a debug build, or the count in VEXO_EXACT_TEXT_VALUES (the slow run of
// the test suite sets a million).
std::size_t GeneratedCount() {
  constexpr std::size_t kDefault = 3000;
  const char* count = std::getenv("VEXO_EXACT_TEXT_VALUES");
  return count != nullptr ? std::strtoull(count, nullptr, 10) : kDefault;
}

TEST(ExactTextAgreement, EveryGeneratedValueAgreesWithTheReference) {
  GeneratedValues values(kSeed);
  const std::size_t count = GeneratedCount();
  // Up to the first value that fails: one is enough to follow.
  for (std::size_t i = 0; i < count && !testing::Test::HasFailure(); ++i) {
    const Extended x = values.Next();
    const char separator = i % 2 == 0 ? '.' : ',';
    const std::string text = FormatExactGuarded(x, separator);
    if (HasValue(x)) {
      ExpectAgreesWithValue(x, text, separator);
    } else {
      char general[numtext::kMaxGeneralTextLength];
      EXPECT_EQ(text, std::string_view(general, numtext::FormatGeneral(x, separator, general))) << vexotest::HexBits(x);
    }
  }
}

TEST(ExactTextAgreement, ASampleIsExactlyTheValueAndReadsBack) {
  GeneratedValues values(kSeed + 1);
  for (int i = 0; i < 30; ++i) {
    const Extended x = values.Next();
    if (HasValue(x)) ExpectExactlyTheValue(x);
  }
  for (const LongRow& row : kLongest) ExpectExactlyTheValue(row.value);
}

}  // namespace
