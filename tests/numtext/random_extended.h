#pragma once
// Reproducible random extended values for the property tests.
#include <cstdint>
#include <random>
#include <vector>

#include "extended_values.h"

namespace vexotest {

// Finite normal values with random significands and signs: half of them with
// exponents spread over the whole range, half within a factor 2^70 of 1,
// where both notations of the general form and their borders lie.
inline std::vector<long double> RandomNormalValues(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<long double> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const std::uint16_t sign = (random() & 1) ? 0x8000 : 0;
    std::uint16_t field;
    if (i % 2 == 0) {
      field = static_cast<std::uint16_t>(1 + random() % 32766);
    } else {
      field = static_cast<std::uint16_t>(16383 - 70 + random() % 141);
    }
    values.push_back(Extended(static_cast<std::uint16_t>(sign | field), significand));
  }
  return values;
}

}  // namespace vexotest
