// The shape every general form has, which the plain expansion relies on,
// checked over many random values.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "exact_decimal.h"
#include "extended_values.h"
#include "numtext/general_text.h"
#include "random_extended.h"

namespace {

// The mantissa: one digit other than "0", then the point and further digits
// ending in a digit other than "0". The exponent: no "+", no leading "0".
const std::regex kExponentNotation(R"(-?[1-9](\.[0-9]*[1-9])?E-?[1-9][0-9]{0,3})");
// An integer part without leading "0" (or "0" alone), a fraction ending in a
// digit other than "0".
const std::regex kFixedNotation(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");

void ExpectGeneralShape(numtext::Extended x, const std::string& text) {
  SCOPED_TRACE(vexotest::HexBits(x) + " -> \"" + text + "\"");
  ASSERT_GE(text.size(), 1u);
  ASSERT_LE(text.size(), numtext::kMaxGeneralTextLength);
  EXPECT_EQ(text[0] == '-', x.negative());

  const auto decimal = vexotest::ReadExactDecimal(text, '.');
  ASSERT_TRUE(decimal.has_value());
  ASSERT_FALSE(decimal->digits.empty());
  EXPECT_LE(decimal->digits.size(), 15u);
  // The value is 0.d1d2... x 10^p: fixed notation exactly for p in -3..15.
  const bool fixed = decimal->exponent >= -3 && decimal->exponent <= 15;
  if (fixed) {
    EXPECT_TRUE(std::regex_match(text, kFixedNotation));
  } else {
    ASSERT_TRUE(std::regex_match(text, kExponentNotation));
    const long written = std::stol(text.substr(text.find('E') + 1));
    EXPECT_TRUE(written >= 15 || written <= -5) << written;
  }
}

TEST(GeneralFormShape, HoldsForRandomNormalValues) {
  for (const numtext::Extended x : vexotest::RandomNormalValues(4000, 0x5EED0001)) {
    ExpectGeneralShape(x, numtext::FloatToGeneralText(x, '.').str());
    if (HasFatalFailure()) return;
  }
}

TEST(GeneralFormShape, HoldsAtTheEndsOfEachDecade) {
  // Values just inside and outside each power of ten, where a carry or a
  // misjudged decimal exponent moves the digits or the notation.
  for (int k = -40; k <= 40; ++k) {
    const numtext::Extended power = vexotest::Nearest("1e" + std::to_string(k));
    // 10^k (1 - 5e-16) and 10^k (1 - 4e-16): the 16th digit 5 or 6 rounds up
    // into the next decade.
    const std::string below = "e" + std::to_string(k - 1);
    for (const numtext::Extended x : {power, vexotest::NextTowardZero(power), vexotest::NextAwayFromZero(power),
                                      vexotest::Nearest("9.999999999999995" + below),
                                      vexotest::Nearest("9.999999999999996" + below)}) {
      ExpectGeneralShape(x, numtext::FloatToGeneralText(x, '.').str());
      const numtext::Extended negative = vexotest::Negated(x);
      ExpectGeneralShape(negative, numtext::FloatToGeneralText(negative, '.').str());
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
