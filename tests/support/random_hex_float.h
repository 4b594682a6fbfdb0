#pragma once
// Reproducible hex float texts for the property tests of the hex float
// reader: up to 32 significant digits and beyond, with the 64-bit boundary
// and the denormal grid falling anywhere among their bits, exact ties at
// both, and values near 1, anywhere in the range and past either end. Each
// comes with its parts, from which exact_extended.h rounds the reference.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "exact_extended.h"
#include "random_extended.h"

namespace vexotest {

struct HexFloatSample {
  std::string text;
  bool negative;
  std::string digits;   // every hex digit of the text, the point left out
  long fractionDigits;  // how many of them stand after the point
  long exponent;        // the binary exponent written, 0 when none is
};

// The sample's value rounded once, ties to even: the value the reader must give.
inline numtext::Extended ExactValueOf(const HexFloatSample& sample) {
  BigUnsigned digits;
  for (char c : sample.digits) {
    const int value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    digits.MultiplyAdd(16, static_cast<std::uint32_t>(value));
  }
  return RoundExactly(sample.negative, std::move(digits), BigUnsigned(1), sample.exponent - 4 * sample.fractionDigits);
}

// How many samples a property run takes: a moment's worth, or the count in
// VEXO_HEX_FLOAT_VALUES (the slow run of the test suite sets a million).
inline std::size_t HexFloatSampleCount() {
  constexpr std::size_t kDefault = 20000;
  const char* count = std::getenv("VEXO_HEX_FLOAT_VALUES");
  return count != nullptr ? std::strtoull(count, nullptr, 10) : kDefault;
}

class RandomHexFloats {
 public:
  explicit RandomHexFloats(std::uint64_t seed) : random_(seed) {}

  HexFloatSample Next() {
    HexFloatSample sample;
    sample.negative = random_() % 2 != 0;
    std::string head = sample.negative ? "-" : random_() % 8 == 0 ? "+" : "";
    head += random_() % 4 == 0 ? "0X" : "0x";
    if (random_() % 4 == 0) {
      DenormalTie(sample);
    } else {
      Spread(sample);
    }
    sample.text.insert(0, head);
    return sample;
  }

 private:
  static std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
  }

  std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }

  // Up to 128 bits: a significand that makes carries and ties likely, then a
  // tail of half a unit or near it, the whole shifted by 0 to 3 bits so that
  // the boundary falls inside a digit; cut anywhere, sometimes followed by
  // zeros and a 1 past the 32nd digit.
  void Spread(HexFloatSample& sample) {
    const std::uint64_t tails[] = {0, std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1,
                                   (std::uint64_t{1} << 63) - 1, random_()};
    const std::uint64_t high = RandomSignificand(random_);
    const std::uint64_t low = tails[Below(std::size(tails))];
    const unsigned shift = static_cast<unsigned>(Below(4));
    std::string digits = Hex(high >> shift) + Hex((low >> shift) | (shift != 0 ? high << (64 - shift) : 0));
    digits.resize(1 + Below(digits.size()));
    if (Below(4) == 0) digits += std::string(Below(20), '0') + (Below(2) != 0 ? "1" : "");
    for (char& c : digits)
      if (c >= 'a' && Below(4) == 0) c = static_cast<char>(c - 'a' + 'A');
    digits.insert(0, std::string(Below(3), '0'));
    const std::size_t point = Below(digits.size() + 1);
    sample.digits = digits;
    sample.fractionDigits = static_cast<long>(digits.size() - point);
    if (point != digits.size() || Below(2) == 0) digits.insert(point, ".");
    // Where the leading digit lands: near 1, anywhere, or near either end.
    const long ranges[][2] = {{-70, 70}, {-16520, 16400}, {-16520, -16370}, {16370, 16390}};
    const auto& range = ranges[Below(std::size(ranges))];
    const long leading = range[0] + static_cast<long>(Below(static_cast<std::uint64_t>(range[1] - range[0] + 1)));
    sample.exponent = leading - 4 * (static_cast<long>(point) - 1);
    sample.text = digits + (Below(4) == 0 ? "P" : "p");
    if (sample.exponent >= 0 && Below(2) != 0) sample.text += '+';
    sample.text += std::to_string(sample.exponent);
  }

  // (2m + 1) / 2 units of the denormal grid, m of any width: exactly half
  // way, from the smallest denormal up to the largest one's carry into field 1.
  void DenormalTie(HexFloatSample& sample) {
    const std::uint64_t m = (RandomSignificand(random_) >> 1) >> Below(64);
    const std::string twice = Hex(2 * m + 1);
    sample.digits = twice.substr(twice.find_first_not_of('0'));
    sample.fractionDigits = 0;
    sample.exponent = -16446;
    sample.text = sample.digits + "p-16446";
  }

  std::mt19937_64 random_;
};

}  // namespace vexotest
