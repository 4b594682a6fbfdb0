// The integer model of extended multiplication and division must give the
// x87's bits, since both paths produce the digits the user sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "numtext/extended.h"
#include "numtext/scale.h"
#include "soft_extended.h"

namespace {

using numtext::Extended;
using numtext::ToLongDouble;
using numtext::ToExtended;
using numtext::detail::SoftExtended;

struct Bits {
  std::uint64_t significand;
  std::uint16_t signExponent;
  bool operator==(const Bits&) const = default;
};

Bits Of(long double value) {
  const Extended bits = ToExtended(value);
  return {bits.significand, bits.signExponent};
}

Bits Of(SoftExtended value) {
  const Extended bits = numtext::detail::SoftToBits(value, false);
  return {bits.significand, bits.signExponent};
}

std::ostream& operator<<(std::ostream& out, const Bits& bits) {
  return out << std::hex << bits.signExponent << ':' << bits.significand << std::dec;
}

long double X87Multiply(long double a, long double b) {
  volatile long double va = a, vb = b;
  return va * vb;
}

long double X87Divide(long double a, long double b) {
  volatile long double va = a, vb = b;
  return va / vb;
}

// Significands chosen to reach ties, carries and all-ones patterns often.
std::uint64_t RandomSignificand(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return ~std::uint64_t{0} - random() % 4;
    case 1: return (std::uint64_t{1} << 63) + random() % 4;
    case 2: return (std::uint64_t{1} << 63) | (random() & 0xFFFFFFFF00000000u);
    default: return (std::uint64_t{1} << 63) | random();
  }
}

TEST(SoftExtended, MultiplyAndDivideRoundLikeTheX87) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const Extended a{RandomSignificand(random), static_cast<std::uint16_t>(16383 + random() % 64 - 32)};
    const Extended b{RandomSignificand(random), static_cast<std::uint16_t>(16383 + random() % 64 - 32)};
    const SoftExtended sa = numtext::detail::SoftFromBits(a), sb = numtext::detail::SoftFromBits(b);
    ASSERT_EQ(Of(numtext::detail::SoftMultiply(sa, sb)), Of(X87Multiply(ToLongDouble(a), ToLongDouble(b))))
        << Of(ToLongDouble(a)) << " * " << Of(ToLongDouble(b));
    ASSERT_EQ(Of(numtext::detail::SoftDivide(sa, sb)), Of(X87Divide(ToLongDouble(a), ToLongDouble(b))))
        << Of(ToLongDouble(a)) << " / " << Of(ToLongDouble(b));
  }
}

// Multiplying by the reciprocal gives what the division gives, for every
// power of ten the scaling divides by: random dividends, whole numbers of up
// to 19 digits, and exact multiples of the power, whose quotients are exact
// and so take the division itself.
TEST(SoftExtended, DivisionByReciprocalMatchesTheDivision) {
  std::mt19937_64 random(17);
  std::vector<Extended> powers;
  for (std::size_t k = 1; k < 32; ++k) powers.push_back(numtext::detail::kPowersLow[k]);
  for (std::size_t k = 1; k < 16; ++k) powers.push_back(numtext::detail::kPowersMid[k]);
  for (std::size_t k = 1; k < 10; ++k) powers.push_back(numtext::detail::kPowersHigh[k]);
  for (const Extended& power : powers) {
    const SoftExtended b = numtext::detail::SoftFromBits(power);
    const numtext::detail::Uint128 reciprocal = numtext::detail::WideReciprocalOf(b.significand);
    for (int i = 0; i < 20000; ++i) {
      SoftExtended a{};
      switch (i % 3) {
        case 0: a = {RandomSignificand(random), 0}; break;
        case 1: a = numtext::detail::SoftFromInteger(1 + random() % 10000000000000000000u); break;
        default: {
          // The power's significand without its trailing zero bits, times a small odd number.
          const std::uint64_t odd = b.significand >> __builtin_ctzll(b.significand);
          const std::uint64_t factor = 1 + 2 * (random() % 64);
          a = numtext::detail::SoftFromInteger(odd <= ~std::uint64_t{0} / factor ? odd * factor : odd);
        }
      }
      ASSERT_EQ(Of(numtext::detail::SoftDivideByReciprocal(a, b, reciprocal)),
                Of(numtext::detail::SoftDivide(a, b)))
          << std::hex << a.significand << " / " << b.significand;
    }
    // For an odd divisor, dividends whose remainder is one from half the
    // divisor or from zero or the divisor: the quotient lies within the
    // reciprocal's error of a rounding boundary.
    if (b.significand % 2 == 0) continue;
    std::uint64_t inverse = b.significand;
    for (int i = 0; i < 6; ++i) inverse *= 2 - b.significand * inverse;
    const std::uint64_t half = b.significand / 2;
    for (const std::uint64_t remainder : {half, half + 1, std::uint64_t{1}, b.significand - 1}) {
      // quotient * divisor + remainder = dividend * 2^64
      const std::uint64_t quotient = (0 - remainder) * inverse;
      const unsigned __int128 dividend = static_cast<unsigned __int128>(quotient) * b.significand + remainder;
      const SoftExtended a{static_cast<std::uint64_t>(dividend >> 64), 0};
      if ((a.significand >> 63) == 0) continue;
      ASSERT_EQ(Of(numtext::detail::SoftDivideByReciprocal(a, b, reciprocal)),
                Of(numtext::detail::SoftDivide(a, b)))
          << std::hex << a.significand << " / " << b.significand << " near a boundary";
    }
  }
}

TEST(SoftExtended, ScalingMatchesTheX87AcrossTheNormalRange) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 100000; ++i) {
    const Extended x{RandomSignificand(random), static_cast<std::uint16_t>(1 + random() % 32766)};
    const int binaryExponent = static_cast<int>(x.signExponent) - 16383;
    // Powers that keep every step of the scaling in the normal range.
    const int lowest = -4930 - binaryExponent * 30103 / 100000;
    const int highest = 4930 - binaryExponent * 30103 / 100000;
    const int n = std::max(lowest, -5119) +
                  static_cast<int>(random() % static_cast<unsigned>(std::min(highest, 5119) - std::max(lowest, -5119) + 1));
    ASSERT_EQ(Of(numtext::detail::SoftScaleByPowerOfTen(numtext::detail::SoftFromBits(x), n)),
              Of(numtext::ScaleByPowerOfTen(ToLongDouble(x), n)))
        << Of(ToLongDouble(x)) << " scaled by 1e" << n;
  }
}

TEST(SoftExtended, RoundsToIntegerWithTiesToEven) {
  struct Case {
    long double value;
    std::int64_t expected;
  };
  const Case cases[] = {
      {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {2.4999999L, 2}, {2.5000001L, 3},
      {1e18L + 0.5L, 1000000000000000000}, {123456789012345678.5L, 123456789012345678},
      {0.25L, 0}, {0.75L, 1}, {4611686018427387904.0L, 4611686018427387904},
  };
  for (const Case& c : cases) {
    const Extended bits = ToExtended(c.value);
    EXPECT_EQ(numtext::detail::SoftRoundToInteger(numtext::detail::SoftFromBits(bits)), c.expected)
        << static_cast<double>(c.value);
  }
}

}  // namespace
