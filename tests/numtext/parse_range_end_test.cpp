// The parse near both ends of the range against a model of its documented
// steps: each digit makes m := m * 10 + d, both operations rounded; with n
// the exponent less the count of fraction digits, n <= -5120 gives zero and
// any other n the scaling's rounded steps; m or the scaled value overflowing
// rejects the text. The model's arithmetic is exact on any processor, and the
// x87's own where there is one.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "extended_values.h"
#include "numtext/parse.h"
#include "rounded_steps.h"
#include "x87.h"

namespace {

using numtext::Extended;
using vexotest::HexBits;

// For texts of the shape the tests below make: an optional "-", digits with
// at most one ".", an optional "e" with an optional "-" and digits.
template <class Arithmetic>
std::optional<Extended> ParsedInSteps(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  i += negative ? 1 : 0;
  Extended m = vexotest::kZero;
  const Extended ten = vexotest::FromDouble(10);
  long fractionDigits = 0;
  bool point = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    m = Arithmetic::Add(Arithmetic::Multiply(m, ten), vexotest::FromDouble(text[i] - '0'));
    fractionDigits += point ? 1 : 0;
  }
  if (m == vexotest::kInfinity) return std::nullopt;
  const long exponent = i < text.size() ? std::stol(std::string(text.substr(i + 1))) : 0;
  const long n = exponent - fractionDigits;
  const Extended zero = negative ? vexotest::kNegativeZero : vexotest::kZero;
  if (m == vexotest::kZero || n <= -5120) return zero;
  const Extended x = vexotest::ScaledInSteps<Arithmetic>(m, static_cast<int>(n));
  if (x == vexotest::kInfinity) return std::nullopt;
  return negative ? vexotest::Negated(x) : x;
}

std::optional<Extended> Parsed(const std::string& text) {
  Extended value;
  if (!numtext::TryParseFloatText(text, '.', value)) return std::nullopt;
  return value;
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
      "0." + std::string(4900, '0') + std::string(220, '1'),
      "0." + std::string(4900, '0') + std::string(219, '1'),
      "0." + std::string(119, '0') + "1e-4999",
      "0." + std::string(118, '0') + "4e-4832",
      "-0." + std::string(4950, '0') + "4",
      std::string(2000, '3') + "e-4999",
      std::string(30, '7') + "e-4980",
  };
}

// The documented examples at the ends, which the model must give too.
struct EndRow {
  std::string text;
  std::optional<Extended> value;  // nothing: rejected
};

std::vector<EndRow> EndRows() {
  return {
      {"4e-4951", vexotest::kSmallestDenormal},
      {"-4e-4951", vexotest::Negated(vexotest::kSmallestDenormal)},
      {"1e-4951", vexotest::kZero},
      {"-1e-4951", vexotest::kNegativeZero},
      {"1.18973149535723176502e4932", vexotest::Bits(0x7FFE, 0xFFFFFFFFFFFFFFFC)},
      {"1.19e4932", std::nullopt},
      {"1e4933", std::nullopt},
      {std::string(4933, '9'), std::nullopt},
  };
}

TEST(ParseRangeEnds, TheExactModelGivesTheDocumentedExamples) {
  for (const EndRow& row : EndRows()) EXPECT_EQ(ParsedInSteps<vexotest::ExactArithmetic>(row.text), row.value) << row.text;
}

TEST(ParseRangeEnds, MatchesTheExactModelForTextsNearTheEnds) {
  std::mt19937_64 random(0x5EED0015);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = RandomTextNearAnEnd(random);
    ASSERT_EQ(Parsed(text), ParsedInSteps<vexotest::ExactArithmetic>(text)) << text;
  }
}

TEST(ParseRangeEnds, MatchesTheExactModelForLongTexts) {
  for (const std::string& text : LongTexts()) {
    EXPECT_EQ(Parsed(text), ParsedInSteps<vexotest::ExactArithmetic>(text)) << text.substr(0, 40) << "...";
  }
}

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED

TEST(ParseRangeEndsOnTheX87, TheX87ModelGivesTheDocumentedExamples) {
  for (const EndRow& row : EndRows()) EXPECT_EQ(ParsedInSteps<vexotest::X87Arithmetic>(row.text), row.value) << row.text;
}

TEST(ParseRangeEndsOnTheX87, MatchesTheX87ModelForTextsNearTheEnds) {
  std::mt19937_64 random(0x5EED0016);
  for (int i = 0; i < 30000; ++i) {
    const std::string text = RandomTextNearAnEnd(random);
    ASSERT_EQ(Parsed(text), ParsedInSteps<vexotest::X87Arithmetic>(text)) << text;
  }
}

TEST(ParseRangeEndsOnTheX87, MatchesTheX87ModelForLongTexts) {
  for (const std::string& text : LongTexts()) {
    EXPECT_EQ(Parsed(text), ParsedInSteps<vexotest::X87Arithmetic>(text)) << text.substr(0, 40) << "...";
  }
}

#endif  // NUMTEXT_LONG_DOUBLE_IS_EXTENDED

}  // namespace
