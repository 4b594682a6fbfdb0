// Blanks around a number change nothing: a text is accepted with a blank
// before or after it exactly when it is accepted alone, with the same bits.
// The usual short shapes are read by a quicker pass than texts with blanks,
// so this ties the two together over every length, separator place, sign and
// exponent of those shapes, for separators that may also look like part of a
// number.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/parse.h"

namespace {

using vexotest::HexBits;

struct Outcome {
  bool accepted;
  std::string bits;
};

Outcome Parse(const std::string& text, char separator) {
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, separator);
  return {parsed.ok(), parsed.ok() ? HexBits(parsed.value) : std::string()};
}

// With a blank as the separator, a blank after the digits is the separator.
void ExpectBlanksChangeNothing(const std::string& text, char separator) {
  const Outcome alone = Parse(text, separator);
  std::vector<std::string> padded{" " + text};
  if (separator != ' ') padded.push_back(text + " ");
  for (const std::string& withBlank : padded) {
    const Outcome blanked = Parse(withBlank, separator);
    ASSERT_EQ(blanked.accepted, alone.accepted) << '"' << text << "\" with '" << separator << "'";
    ASSERT_EQ(blanked.bits, alone.bits) << '"' << text << "\" with '" << separator << "'";
  }
}

// Sign, digits with the separator at every place or none, and an exponent in
// each of its ways: every length up to past the quick pass's reach.
std::vector<std::string> Shapes(char separator, std::mt19937_64& random) {
  const std::string signs[] = {"", "-", "+"};
  const std::string exponents[] = {"", "e+05", "E-12", "e-99", "e7", "e+123", "e+", "e+5"};
  std::vector<std::string> texts;
  for (int length = 0; length <= 18; ++length) {
    for (int place = -1; place <= length; ++place) {
      std::string digits;
      for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + random() % 10);
      const std::string mantissa =
          place < 0 ? digits : digits.substr(0, place) + separator + digits.substr(place);
      for (const std::string& sign : signs)
        for (const std::string& exponent : exponents) texts.push_back(sign + mantissa + exponent);
    }
  }
  return texts;
}

const char kSeparators[] = {'.', ',', 'x', ' ', 'e', 'E', '5', '0', '-', '+'};

TEST(ParseBlanks, ChangeNothingForTheUsualShapes) {
  std::mt19937_64 random(7);
  for (const char separator : kSeparators)
    for (const std::string& text : Shapes(separator, random)) ExpectBlanksChangeNothing(text, separator);
}

// The same shapes with one character put in or replaced anywhere, mostly
// making texts that are no number.
TEST(ParseBlanks, ChangeNothingForNearMisses) {
  std::mt19937_64 random(11);
  const std::string characters = "0123456789.,+-eE x";
  for (const char separator : kSeparators) {
    for (std::string text : Shapes(separator, random)) {
      const std::size_t at = text.empty() ? 0 : random() % text.size();
      const char c = characters[random() % characters.size()];
      if (random() % 2 == 0 || text.empty()) text.insert(at, 1, c);
      else text[at] = c;
      ExpectBlanksChangeNothing(text, separator);
    }
  }
}

}  // namespace
