#pragma once
// Reproducible random extended values for the property tests, of every class
// the format can hold.
#include <cstdint>
#include <random>
#include <vector>

#include "extended_values.h"

namespace vexotest {

// Finite normal values with random significands and signs: half of them with
// exponents spread over the whole range, half within a factor 2^70 of 1,
// where both notations of the general form and their borders lie.
inline std::vector<numtext::Extended> RandomNormalValues(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<numtext::Extended> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t significand = random() | kLeadingBit;
    const bool negative = (random() & 1) != 0;
    const unsigned field = i % 2 == 0 ? 1 + random() % 32766 : 16383 - 70 + random() % 141;
    values.push_back(numtext::Extended::FromParts(negative, field, significand));
  }
  return values;
}

// Leading-bit significands that often make exact results, ties, carries out
// of all ones and long runs of equal bits.
inline std::uint64_t RandomSignificand(std::mt19937_64& random) {
  switch (random() % 5) {
    case 0: return ~std::uint64_t{0} - random() % 4;
    case 1: return kLeadingBit + random() % 4;
    case 2: return kLeadingBit | (random() & 0xFFFFFFFF00000000u);
    case 3: return kLeadingBit | (random() & 0xFFF0000000000000u);
    default: return kLeadingBit | random();
  }
}

enum class OperandClass {
  kZero,
  kDenormal,
  kPseudoDenormal,  // exponent field 0 with the leading bit set
  kNormal,
  kNormalNearTheEnds,  // within 80 binary places of either end of the range
  kUnnormal,           // exponent field 1..32766 with the leading bit clear
  kInfinity,
  kQuietNaN,
  kSignallingNaN,
  kPseudoNaN,       // exponent field 32767 with the leading bit clear
  kPseudoInfinity,
};

// Every class, in the order above, and those of the finite values and
// infinity, which the exact arithmetic takes.
inline constexpr OperandClass kEveryOperandClass[] = {
    OperandClass::kZero,      OperandClass::kDenormal,          OperandClass::kPseudoDenormal,
    OperandClass::kNormal,    OperandClass::kNormalNearTheEnds, OperandClass::kUnnormal,
    OperandClass::kInfinity,  OperandClass::kQuietNaN,          OperandClass::kSignallingNaN,
    OperandClass::kPseudoNaN, OperandClass::kPseudoInfinity,
};
inline constexpr OperandClass kFiniteOrInfiniteOperandClasses[] = {
    OperandClass::kZero,   OperandClass::kDenormal,          OperandClass::kPseudoDenormal,
    OperandClass::kNormal, OperandClass::kNormalNearTheEnds, OperandClass::kInfinity,
};

inline numtext::Extended RandomOperand(OperandClass kind, std::mt19937_64& random) {
  const bool negative = (random() & 1) != 0;
  const auto make = [negative](unsigned field, std::uint64_t significand) {
    return numtext::Extended::FromParts(negative, field, significand);
  };
  const std::uint64_t significand = RandomSignificand(random);
  switch (kind) {
    case OperandClass::kZero: return make(0, 0);
    case OperandClass::kDenormal: {
      // Any width, down to a single bit.
      const std::uint64_t bits = significand >> (1 + random() % 63);
      return make(0, bits != 0 ? bits : 1);
    }
    case OperandClass::kPseudoDenormal: return make(0, significand);
    case OperandClass::kNormal: return make(1 + random() % 32766, significand);
    case OperandClass::kNormalNearTheEnds: {
      const unsigned offset = static_cast<unsigned>(random() % 80);
      return make(random() % 2 == 0 ? 1 + offset : 32766 - offset, significand);
    }
    case OperandClass::kUnnormal: return make(1 + random() % 32766, (significand & ~kLeadingBit) >> (random() % 64));
    case OperandClass::kInfinity: return make(0x7FFF, kLeadingBit);
    case OperandClass::kQuietNaN: return make(0x7FFF, (std::uint64_t{3} << 62) | (random() >> 2));
    case OperandClass::kSignallingNaN: {
      const std::uint64_t payload = random() >> 2;
      return make(0x7FFF, kLeadingBit | (payload != 0 ? payload : 1));
    }
    case OperandClass::kPseudoNaN: {
      const std::uint64_t payload = random() >> 1;
      return make(0x7FFF, payload != 0 ? payload : 1);
    }
    case OperandClass::kPseudoInfinity: return make(0x7FFF, 0);
  }
  return make(0, 0);
}

}  // namespace vexotest
