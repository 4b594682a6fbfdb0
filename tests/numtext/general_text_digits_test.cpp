// The digits of the general form against an independent reading of the value:
// its exact decimal value rounded to 18 significant digits, then to 15 with
// halves going up. The general form takes its 18 digits from a rounded
// scaling instead, which can only matter where the exact 18-digit value lies
// within a third of a unit of 499.5 modulo 1000; such values are left out.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "decimal_text.h"
#include "extended_values.h"
#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "random_extended.h"

namespace {

using Quad = __float128;

// 10^k for k >= 0 by repeated squaring in 113-bit arithmetic: relative
// error below 1e-30 for every k used here, far below what the checks need.
Quad PowerOfTen(int k) {
  Quad result = 1;
  Quad square = 10;
  for (; k > 0; k >>= 1) {
    if (k & 1) result *= square;
    square *= square;
  }
  return result;
}

// magnitude x 10^k, in two halves so that no intermediate leaves the range.
Quad Scaled(Quad magnitude, int k) {
  const int first = k / 2;
  const int second = k - first;
  Quad y = magnitude;
  y = first >= 0 ? y * PowerOfTen(first) : y / PowerOfTen(-first);
  y = second >= 0 ? y * PowerOfTen(second) : y / PowerOfTen(-second);
  return y;
}

// The 15-digit decimal reading of a normal value, or nothing where the
// rounded scaling of the general form may legitimately differ.
std::optional<vexotest::ExactDecimal> ExpectedDigits(long double x) {
  const int binaryExponent = (numtext::ToExtended(x).signExponent & 0x7FFF) - 16383;
  const Quad magnitude = static_cast<Quad>(std::fabs(x));
  int k = 17 - static_cast<int>(std::floor(binaryExponent * 0.30102999566398120));
  Quad y = Scaled(magnitude, k);
  while (y >= Quad(1e18)) y = Scaled(magnitude, --k);
  while (y < Quad(1e17)) y = Scaled(magnitude, ++k);

  const auto whole = static_cast<unsigned long long>(y);
  const Quad fraction = y - static_cast<Quad>(whole);
  const Quad remainder = static_cast<Quad>(whole % 1000) + fraction;
  const Quad half = 0.5;
  if (fraction > half - Quad(1e-9) && fraction < half + Quad(1e-9)) return std::nullopt;
  if (remainder > Quad(499.5) - half && remainder < Quad(499.5) + half) return std::nullopt;

  unsigned long long n = whole + (fraction > half ? 1 : 0);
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
  return vexotest::ExactDecimal{x < 0, digits, exponent};
}

TEST(GeneralFormDigits, MatchTheExactValueRoundedTo15Digits) {
  int compared = 0;
  for (long double x : vexotest::RandomNormalValues(4000, 0x5EED0002)) {
    const auto expected = ExpectedDigits(x);
    if (!expected) continue;
    ++compared;
    const std::string text = numtext::FloatToGeneralText(x, '.');
    EXPECT_EQ(vexotest::ReadExactDecimal(text, '.'), expected) << vexotest::HexBits(x) << " -> " << text;
  }
  // Only a small share of random values lies in the excluded band.
  EXPECT_GT(compared, 3900);
}

TEST(GeneralFormDigits, MatchAroundPowersOfTenAcrossTheRange) {
  for (int k = -4931; k <= 4932; k += 37) {
    const long double power = vexotest::Nearest(("1e" + std::to_string(k)).c_str());
    for (long double x : {power, std::nextafter(power, 0.0L), 3 * power, 7 * power}) {
      if (!std::isnormal(x)) continue;
      const auto expected = ExpectedDigits(x);
      if (!expected) continue;
      const std::string text = numtext::FloatToGeneralText(x, '.');
      EXPECT_EQ(vexotest::ReadExactDecimal(text, '.'), expected) << vexotest::HexBits(x) << " -> " << text;
    }
  }
}

}  // namespace
