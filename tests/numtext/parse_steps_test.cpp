// The parse against a model of its documented steps: each digit makes
// m := m * 10 + d, both operations rounded; with n the exponent less the
// count of fraction digits, n <= -5120 gives zero and any other n the
// scaling's rounded steps; m or the scaled value overflowing rejects the
// text. The model's arithmetic is exact on any processor, and the x87's own
// where there is one: one typed test over both. The texts: the worked
// examples; near both ends of the range, where the integer arithmetic leaves
// its quick path; long mantissas, which round while the digits are gathered;
// and the short shape the quick pass reads, whose scalings of two steps do
// not give the nearest value.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "extended_values.h"
#include "numtext/parse.h"
#include "reference_arithmetic.h"
#include "rounded_steps.h"
#include "worked_examples.h"

namespace {

using numtext::Extended;
using vexotest::PerArithmetic;
using vexotest::RandomRun;

// For texts the parse accepts: blanks, an optional sign, digits with at most
// one separator, an optional exponent mark with an optional sign and digits.
template <class Arithmetic>
std::optional<Extended> ParsedInSteps(std::string_view text, char separator = '.') {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  Extended m = vexotest::kZero;
  const Extended ten = vexotest::FromDouble(10);
  long fractionDigits = 0;
  bool point = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == separator) {
      point = true;
      continue;
    }
    m = Arithmetic::Add(Arithmetic::Multiply(m, ten), vexotest::FromDouble(text[i] - '0'));
    fractionDigits += point ? 1 : 0;
  }
  if (m == vexotest::kInfinity) return std::nullopt;
  // An exponent mark without digits stands for 10^0.
  long exponent = 0;
  if (i < text.size()) {
    std::string_view digits = text.substr(i + 1);
    const bool negativeExponent = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    for (const char digit : digits) exponent = exponent * 10 + (digit - '0');
    if (negativeExponent) exponent = -exponent;
  }
  const long n = exponent - fractionDigits;
  const Extended zero = negative ? vexotest::kNegativeZero : vexotest::kZero;
  if (m == vexotest::kZero || n <= -5120) return zero;
  const Extended x = vexotest::ScaledInSteps<Arithmetic>(m, static_cast<int>(n));
  if (x == vexotest::kInfinity) return std::nullopt;
  return negative ? vexotest::Negated(x) : x;
}

std::optional<Extended> Parsed(const std::string& text) {
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, '.');
  if (!parsed.ok()) return std::nullopt;
  return parsed.value;
}

std::string RandomDigits(std::mt19937_64& random, std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// Leading digits of values at the ends, each with its decade: texts that
// begin with some of them and go on at random land right beside a rounding
// border.
constexpr std::string_view kBorders[][2] = {
    {"364519953188247460252840593361941981", "-4951"},  // the smallest denormal, 2^-16445
    {"182259976594123730126420296680970990", "-4951"},  // half of it: zero or that denormal
    {"336210314311209350608041784072762887", "-4932"},  // midway from the largest denormal to 2^-16382
    {"118973149535723176505351158982948866", "4932"},   // midway from the largest finite value to 2^16384
};

// Texts whose value lies near either end of the range: random digits, or the
// start of a border's digits and then random ones, with up to 60 digits and
// the point anywhere among them.
std::string RandomTextNearAnEnd(std::mt19937_64& random) {
  std::string digits;
  int decade;  // the value is about 10^decade
  if (random() % 2 == 0) {
    const auto& border = kBorders[random() % std::size(kBorders)];
    digits = std::string(border[0].substr(0, 1 + random() % border[0].size()));
    digits += RandomDigits(random, random() % 25);
    decade = std::stoi(std::string(border[1]));
  } else {
    digits = static_cast<char>('1' + random() % 9) + RandomDigits(random, random() % 60);
    decade = random() % 2 == 0 ? -4953 + static_cast<int>(random() % 30) : 4925 + static_cast<int>(random() % 9);
  }
  // An exponent of 5000 or more in magnitude would be no number at all.
  const std::size_t integerDigits =
      std::min(random() % (digits.size() + 1), static_cast<std::size_t>(decade + 4999 + 1));
  // digits[0] stands for units times ten to the decade.
  const long exponent = decade - static_cast<long>(integerDigits) + 1;
  std::string text = random() % 4 == 0 ? "-" : "";
  text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
  return text + "e" + std::to_string(exponent);
}

// Mantissas of 20 to 60 digits, anywhere in the normal range.
std::string RandomLongMantissaText(std::mt19937_64& random) {
  const std::string digits = static_cast<char>('1' + random() % 9) + RandomDigits(random, 19 + random() % 41);
  const std::size_t integerDigits = random() % (digits.size() + 1);
  const long decade = static_cast<long>(random() % 9800) - 4900;
  std::string text = random() % 4 == 0 ? "-" : "";
  text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
  return text + "e" + std::to_string(decade - static_cast<long>(integerDigits) + 1);
}

// What the quick pass reads: at most 20 bytes, a sign, up to 19 digits with
// a point among them, and "e", a sign and two digits at the end or nothing;
// its scale reaches from -115 to 99.
std::string RandomQuickPassText(std::mt19937_64& random) {
  const bool exponent = random() % 4 != 0;
  const std::string sign = random() % 3 == 0 ? "-" : "";
  const std::size_t room = 20 - sign.size() - 1 - (exponent ? 4 : 0);
  const std::string digits = RandomDigits(random, 1 + random() % std::min<std::size_t>(room, 19));
  const std::size_t point = random() % (digits.size() + 1);
  std::string text = sign + digits.substr(0, point) + "." + digits.substr(point);
  if (exponent) {
    const unsigned value = static_cast<unsigned>(random() % 100);
    text += std::string(random() % 2 == 0 ? "e-" : "e+") + static_cast<char>('0' + value / 10) +
            static_cast<char>('0' + value % 10);
  }
  return text;
}

// Texts far from the usual: a mantissa of thousands of digits, zeros that
// push n to -5120 and beyond.
std::vector<std::string> LongTexts() {
  return {
      std::string(4933, '9'),
      std::string(4932, '9'),
      "1" + std::string(4932, '0'),
      "2" + std::string(4932, '0'),
      "1" + std::string(4931, '0') + "e-4999",
      "1" + std::string(4933, '0') + "e-4999",
      "0." + std::string(4940, '9'),
      // m just below the largest finite value and n = -5119, then -5120.
      "0." + std::string(4932, '9') + "e-187",
      "0." + std::string(4932, '9') + "e-188",
      "0." + std::string(4900, '0') + std::string(220, '1'),
      "0." + std::string(4900, '0') + std::string(219, '1'),
      "0." + std::string(119, '0') + "1e-4999",
      "0." + std::string(118, '0') + "4e-4832",
      "-0." + std::string(4950, '0') + "4",
      std::string(2000, '3') + "e-4999",
      std::string(30, '7') + "e-4980",
  };
}

// Texts that overflow, in the scaling or while the digits are gathered.
std::vector<std::string> OverflowingTexts() { return {"1.19e4932", "1e4933", std::string(4933, '9')}; }

// The texts of each kind, reproducibly.
template <class Make>
std::vector<std::string> Texts(Make make, RandomRun run) {
  std::mt19937_64 random(run.seed);
  std::vector<std::string> texts;
  for (int i = 0; i < run.count; ++i) texts.push_back(make(random));
  return texts;
}

template <class Arithmetic>
void ExpectTheModelsValues(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    ASSERT_EQ(Parsed(text), ParsedInSteps<Arithmetic>(text)) << text.substr(0, 80) << (text.size() > 80 ? "..." : "");
  }
}

template <class Arithmetic>
class ParseSteps : public testing::Test {};
TYPED_TEST_SUITE(ParseSteps, vexotest::ReferenceArithmetics, vexotest::ReferenceArithmeticNames);

TYPED_TEST(ParseSteps, TheModelGivesTheWorkedExamples) {
  for (const vexotest::WorkedExample& row : vexotest::WorkedExamples()) {
    EXPECT_EQ(ParsedInSteps<TypeParam>(row.text, row.separator), row.bits) << row.label;
  }
  for (const std::string& text : OverflowingTexts()) {
    EXPECT_EQ(ParsedInSteps<TypeParam>(text), std::nullopt) << text.substr(0, 80);
  }
}

TYPED_TEST(ParseSteps, MatchTheModelNearTheEnds) {
  const RandomRun run = PerArithmetic<TypeParam>({3000, 0x5EED0015}, {30000, 0x5EED0016});
  ExpectTheModelsValues<TypeParam>(Texts(RandomTextNearAnEnd, run));
}

TYPED_TEST(ParseSteps, MatchTheModelForLongMantissas) {
  const RandomRun run = PerArithmetic<TypeParam>({1000, 0x5EED0017}, {20000, 0x5EED0019});
  ExpectTheModelsValues<TypeParam>(Texts(RandomLongMantissaText, run));
}

TYPED_TEST(ParseSteps, MatchTheModelForTheQuickPassShape) {
  const RandomRun run = PerArithmetic<TypeParam>({5000, 0x5EED0018}, {100000, 0x5EED001A});
  ExpectTheModelsValues<TypeParam>(Texts(RandomQuickPassText, run));
}

TYPED_TEST(ParseSteps, MatchTheModelForLongTexts) { ExpectTheModelsValues<TypeParam>(LongTexts()); }

}  // namespace
