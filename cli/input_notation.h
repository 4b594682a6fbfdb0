#pragma once
// The notations a line of input can be read in, and the message for a line
// that does not read.
#include <optional>
#include <string>
#include <string_view>

#include "numtext/extended.h"

namespace vexocli {

// decimal   as the window's top box reads it
// bits      the 20 hex digits that --bits writes, sign and exponent first
// bytes-le  a dump of the ten bytes in the x87's memory order, lowest first
// bytes-be  the same bytes in big-endian order, as AIFF stores them
// hexfloat  a hexadecimal float, 0x1.8p+3
enum class InputNotation : unsigned char { kDecimal, kBits, kBytesLe, kBytesBe, kHexFloat };

// The notation of a name on the command line; nothing for any other name.
std::optional<InputNotation> InputNotationNamed(std::string_view name) noexcept;
// Every name, for a message: "decimal, bits, bytes-le, bytes-be or hexfloat".
std::string InputNotationNames();

// A value read from a text, or the message saying why none was: the text
// itself, for the caller to write as it must (escaped), goes between before
// and after.
struct TextReading {
  numtext::Extended value;
  bool ok;
  std::string_view before;
  std::string_view quoted;
  std::string_view after;
};

// The messages, by notation (the decimal one is the window's):
//   decimal   '1.5x' is not a valid floating point value
//   bits      '3FFF' is not 80 bits as 20 hex digits
//   bytes-le  '00 3F' is not a dump of 10 bytes, little-endian
//   bytes-be  '3F 00' is not a dump of 10 bytes, big-endian
//   hexfloat  '0x1q' is not a hex float
//             '0x1p+16384' is a hex float beyond the largest 80-bit value (overflow)
//             '0x1p-16446' is a hex float that rounds to zero in 80 bits (underflow)
// The parts view static text and text itself.
TextReading ReadText(std::string_view text, InputNotation notation, char separator) noexcept;

}  // namespace vexocli
