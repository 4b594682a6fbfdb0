// For texts of at most 19 significant digits and a scale exponent within
// -27..27 the parse gives the extended value nearest to the decimal number,
// ties to even. The exact reference of exact_extended.h gives that value; where
// long double is the extended format, glibc's strtold, which rounds
// correctly, vouches for the reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/parse.h"

namespace {

using vexotest::HexBits;
using vexotest::Nearest;

// The number alone, which is what the reference reads.
std::string WithoutBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A random text of that class in one of the shapes the syntax allows:
// optional sign and blanks, leading zeros, a point anywhere or none, and an
// exponent written in any of its ways.
std::string RandomShortText(std::mt19937_64& random) {
  auto below = [&](unsigned n) { return static_cast<int>(random() % n); };
  const int digitCount = 1 + below(19);
  std::string digits(1, static_cast<char>('1' + below(9)));
  for (int i = 1; i < digitCount; ++i) digits += static_cast<char>('0' + below(10));
  const int scale = below(55) - 27;

  std::string text;
  if (below(4) == 0) text += "  ";
  if (below(3) == 0) text += below(2) ? '-' : '+';
  const int integerDigits = below(digitCount + 1);
  int fractionDigits = digitCount - integerDigits;
  if (integerDigits == 0) {
    const int zeros = below(4);
    text += below(2) ? "0." : ".";
    text += std::string(zeros, '0');
    fractionDigits += zeros;
    text += digits;
  } else {
    if (below(5) == 0) text += "00";
    text += digits.substr(0, integerDigits);
    if (fractionDigits > 0 || below(4) == 0) text += '.';
    text += digits.substr(integerDigits);
  }
  const int exponent = scale + fractionDigits;
  if (exponent != 0 || below(4) == 0) {
    text += below(2) ? 'e' : 'E';
    if (exponent < 0) {
      text += '-';
    } else if (below(3) == 0) {
      text += '+';
    }
    if (below(5) == 0) text += '0';
    text += std::to_string(std::abs(exponent));
  }
  if (below(4) == 0) text += ' ';
  return text;
}

TEST(ParseRounding, ShortTextsGiveTheNearestValue) {
  std::mt19937_64 random(0x5EED0003);
  for (int i = 0; i < 5000; ++i) {
    const std::string text = RandomShortText(random);
    const numtext::ParseResult parsed = numtext::TryParseFloatText(text, '.');
    ASSERT_TRUE(parsed.ok()) << text;
    EXPECT_EQ(HexBits(parsed.value), HexBits(Nearest(WithoutBlanks(text)))) << text;
  }
}

// m x 5^k odd with exactly 65 bits: m x 10^k lies exactly halfway between two
// extended values, and must go to the even one.
TEST(ParseRounding, ExactTiesGoToEven) {
  std::mt19937_64 random(0x5EED0004);
  int checked = 0;
  for (int k = 1; k <= 27; ++k) {
    unsigned __int128 power = 1;
    for (int i = 0; i < k; ++i) power *= 5;
    const unsigned __int128 low = ((unsigned __int128)1 << 64) / power + 1;
    const unsigned __int128 high = (((unsigned __int128)1 << 65) - 1) / power;
    const unsigned __int128 limit = 9999999999999999999ull;
    if (low > high || low > limit) continue;
    const unsigned __int128 top = high < limit ? high : limit;
    for (int i = 0; i < 20; ++i) {
      auto m = static_cast<std::uint64_t>(low + random() % (top - low + 1));
      m |= 1;
      if (m > top) m -= 2;
      if (m < low) continue;
      const std::string text = std::to_string(m) + "e" + std::to_string(k);
      EXPECT_EQ(HexBits(numtext::ParseFloatText(text, '.')), HexBits(Nearest(text))) << text;
      ++checked;
    }
  }
  EXPECT_GT(checked, 300);
}

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
// The reference against strtold: texts as above, ties, and texts at both
// ends of the range, long ones included.
TEST(ParseRounding, TheExactReferenceAgreesWithStrtold) {
  std::mt19937_64 random(0x5EED0003);
  std::vector<std::string> texts;
  for (int i = 0; i < 2000; ++i) texts.push_back(WithoutBlanks(RandomShortText(random)));
  for (int i = 0; i < 1000; ++i) {
    const int exponent = i % 2 == 0 ? -4960 + static_cast<int>(random() % 40) : 4910 + static_cast<int>(random() % 30);
    texts.push_back(std::to_string(random()) + "." + std::to_string(random()) + "e" + std::to_string(exponent));
  }
  for (const char* text : {"18446744073709551617", "18446744073709551619", "4e-4951", "1.8e-4951", "1.9e-4951",
                           "3.36210314311209350626e-4932", "1.18973149535723176502e4932",
                           "1.18973149535723176508e4932", "1.18973149535723176509e4932", "1e4933", "-0"})
    texts.push_back(text);
  texts.push_back("0." + std::string(4950, '0') + "37");
  texts.push_back("1" + std::string(4932, '0') + ".5");
  for (const std::string& text : texts) {
    ASSERT_EQ(HexBits(Nearest(text)), HexBits(numtext::ToExtended(std::strtold(text.c_str(), nullptr)))) << text;
  }
}
#endif

}  // namespace
