// The digits of the general form against an independent reading of the value:
// its exact decimal value rounded to 18 significant digits, then to 15 with
// halves going up. The general form takes its 18 digits from a rounded
// scaling instead, which can only matter where the exact 18-digit value lies
// within a half of a unit of 499.5 modulo 1000; such values are left out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "exact_decimal.h"
#include "exact_extended.h"
#include "extended_values.h"
#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "random_extended.h"

namespace {

constexpr std::uint64_t kTenTo17 = 100000000000000000;
constexpr std::uint64_t kTenTo18 = 1000000000000000000;

// The 15-digit decimal reading of a normal value, or nothing where the
// rounded scaling of the general form may legitimately differ.
std::optional<vexotest::ExactDecimal> ExpectedDigits(numtext::Extended x) {
  const int binaryExponent = static_cast<int>(x.exponentField()) - 16383;
  // With floor(binaryExponent log10(2)), 301029995663981 / 10^15 standing for
  // log10(2), |x| 10^k lies in [10^17, 2 10^18); the loops bring it to 18
  // digits before the point.
  constexpr long long kLog10Of2 = 301029995663981, kScale = 1000000000000000;
  const long long scaled = binaryExponent * kLog10Of2;
  int k = 17 - static_cast<int>((scaled - (scaled < 0 ? kScale - 1 : 0)) / kScale);
  vexotest::ScaledMagnitude y = vexotest::ScaleMagnitudeExactly(x, k);
  while (y.integerPart >= kTenTo18) y = vexotest::ScaleMagnitudeExactly(x, --k);
  while (y.integerPart < kTenTo17) y = vexotest::ScaleMagnitudeExactly(x, ++k);

  if (y.integerPart % 1000 == 499 && !y.fractionIsZero) return std::nullopt;
  const unsigned long long n = y.integerPart + (y.fractionVersusHalf > 0 ? 1 : 0);
  // 15 digits: the 16th decides, a half goes up.
  unsigned long long top = n / 1000 + ((n / 100) % 10 >= 5 ? 1 : 0);
  // top x 10^(3 - k) = 0.digits x 10^(18 - k).
  long exponent = 18 - k;
  if (top == 1000000000000000ull) {
    top = 100000000000000ull;
    ++exponent;
  }
  std::string digits = std::to_string(top);
  digits.erase(digits.find_last_not_of('0') + 1);
  return vexotest::ExactDecimal{x.negative(), digits, exponent};
}

TEST(GeneralFormDigits, MatchTheExactValueRoundedTo15Digits) {
  int compared = 0;
  for (const numtext::Extended x : vexotest::RandomNormalValues(4000, 0x5EED0002)) {
    const auto expected = ExpectedDigits(x);
    if (!expected) continue;
    ++compared;
    const std::string text = numtext::FloatToGeneralText(x, '.').str();
    EXPECT_EQ(vexotest::ReadExactDecimal(text, '.'), expected) << vexotest::HexBits(x) << " -> " << text;
  }
  // Only a small share of random values lies in the excluded band.
  EXPECT_GT(compared, 3900);
}

TEST(GeneralFormDigits, MatchAroundPowersOfTenAcrossTheRange) {
  for (int k = -4931; k <= 4932; k += 37) {
    const std::string exponent = "e" + std::to_string(k);
    const numtext::Extended power = vexotest::Nearest("1" + exponent);
    for (const numtext::Extended x : {power, vexotest::NextTowardZero(power), vexotest::Nearest("3" + exponent),
                                      vexotest::Nearest("7" + exponent)}) {
      if (x.exponentField() == 0 || x.exponentField() == 0x7FFF) continue;
      const auto expected = ExpectedDigits(x);
      if (!expected) continue;
      const std::string text = numtext::FloatToGeneralText(x, '.').str();
      EXPECT_EQ(vexotest::ReadExactDecimal(text, '.'), expected) << vexotest::HexBits(x) << " -> " << text;
    }
  }
}

}  // namespace
