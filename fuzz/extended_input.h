#pragma once
// The input of the value targets: ten bytes taken as an 80-bit extended value
// in memory order (significand, then sign and exponent field), and one byte
// choosing the decimal separator.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numtext/extended.h"

namespace fuzz {

constexpr std::size_t kExtendedInputLength = 11;

struct ExtendedInput {
  numtext::Extended bits;
  char separator;
};

// False when there are fewer than ten bytes. Without the eleventh the
// separator is ".".
inline bool ReadExtendedInput(const std::uint8_t* data, std::size_t size, ExtendedInput& out) {
  if (size < 10) return false;
  std::memcpy(&out.bits.significand, data, 8);
  out.bits.signExponent = static_cast<std::uint16_t>(data[8] | data[9] << 8);
  out.separator = (size > 10 && (data[10] & 1) != 0) ? ',' : '.';
  return true;
}

// The text of an encoding that carries no digits, or nullptr for a normal
// value: field 0 (zero, denormals, pseudo-denormals) is "0"; field 32767 is
// "INF" when the top 16 significand bits are 8000h, otherwise "NAN"; any other
// field with the explicit leading bit clear (an unnormal) is "NAN".
inline const char* TextWithoutDigits(numtext::Extended bits) {
  const unsigned field = bits.exponentField();
  if (field == 0) return "0";
  if (field == 0x7FFF) return (bits.significand >> 48) == 0x8000 ? "INF" : "NAN";
  if ((bits.significand >> 63) == 0) return "NAN";
  return nullptr;
}

}  // namespace fuzz
