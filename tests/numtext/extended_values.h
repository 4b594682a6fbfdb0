#pragma once
// Building and showing extended values in tests: by raw bits, or as the value
// nearest to a decimal text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numtext/extended.h"

namespace vexotest {

inline long double Extended(std::uint16_t signExponent, std::uint64_t significand) {
  return numtext::ToLongDouble(numtext::Extended{significand, signExponent});
}

// "SSSS MMMMMMMMMMMMMMMM": sign with exponent field, then the significand.
// Comparing these texts compares bits (negative zero included) and shows both
// sides readably when they differ.
inline std::string HexBits(long double x) {
  const numtext::Extended bits = numtext::ToExtended(x);
  char text[32];
  std::snprintf(text, sizeof text, "%04X %016llX", static_cast<unsigned>(bits.signExponent),
                static_cast<unsigned long long>(bits.significand));
  return text;
}

inline std::string HexBits(numtext::Extended x) { return HexBits(numtext::ToLongDouble(x)); }

// The extended value nearest to a decimal text. glibc's strtold rounds
// correctly; it reads "." as the point in the "C" locale a test process has.
inline long double Nearest(const char* text) { return std::strtold(text, nullptr); }

}  // namespace vexotest
