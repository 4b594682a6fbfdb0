/*
 * Reads a text in a chosen notation and gives back either the value or an error message in three
 * pieces. ReadText picks the numtext parser, and Read and Refused shape most of the outcomes, so
 * callers handle each notation alike. One table of names serves both the lookup of a notation and
 * the list of choices.
 */
#include "cli/input_notation.h"

#include <iterator>

#include "numtext/byte_layout.h"
#include "numtext/hex_float.h"
#include "numtext/parse.h"

namespace vexocli {
namespace {

struct NotationName {
  std::string_view name;
  InputNotation notation;
};
// The order here is the order in which InputNotationNames lists them, and a new row appears in
// lookup and list at once.
constexpr NotationName kNotationNames[] = {
    {"decimal", InputNotation::kDecimal}, {"bits", InputNotation::kBits},
    {"bytes-le", InputNotation::kBytesLe}, {"bytes-be", InputNotation::kBytesBe},
    {"hexfloat", InputNotation::kHexFloat},
};

TextReading Read(numtext::Extended value) noexcept { return {value, true, {}, {}, {}}; }

// The first piece is only the opening quote, so each "after" must begin with the closing one: 12x
// gives '12x' is not a hex float. The zero value is a filler, marked by the false beside it.
TextReading Refused(std::string_view text, std::string_view after) noexcept {
  return {{0, 0}, false, "'", text, after};
}

TextReading ReadDump(std::string_view text, numtext::ByteLayout layout, std::string_view after) noexcept {
  const std::optional<numtext::Extended> value = numtext::TryParseByteDump(text, layout);
  return value ? Read(*value) : Refused(text, after);
}

TextReading ReadHexFloat(std::string_view text) noexcept {
  const numtext::HexFloatResult result = numtext::TryParseHexFloatText(text);
  // Texts out of range get messages of their own; the remaining errors share the default one.
  switch (result.error) {
    case numtext::HexFloatError::kNone:
      return Read(result.value);
    case numtext::HexFloatError::kOverflow:
      return Refused(text, "' is a hex float beyond the largest 80-bit value (overflow)");
    case numtext::HexFloatError::kUnderflow:
      return Refused(text, "' is a hex float that rounds to zero in 80 bits (underflow)");
    default:
      return Refused(text, "' is not a hex float");
  }
}

}  // namespace

// The match is exact, including case; an unknown name gives nullopt.
std::optional<InputNotation> InputNotationNamed(std::string_view name) noexcept {
  for (const NotationName& entry : kNotationNames) {
    if (entry.name == name) return entry.notation;
  }
  return std::nullopt;
}

std::string InputNotationNames() {
  std::string names;
  for (const NotationName& entry : kNotationNames) {
    // Compares addresses to spot the last row, so entry must stay a reference. The result is
    // "decimal, bits, bytes-le, bytes-be or hexfloat".
    if (!names.empty()) names += &entry == std::end(kNotationNames) - 1 ? " or " : ", ";
    names += entry.name;
  }
  return names;
}

// The separator matters only to decimal texts, which leave the switch through the default branch.
TextReading ReadText(std::string_view text, InputNotation notation, char separator) noexcept {
  switch (notation) {
    case InputNotation::kBits:
      if (const std::optional<numtext::Extended> value = numtext::TryParseHexText(text)) return Read(*value);
      return Refused(text, "' is not 80 bits as 20 hex digits");
    case InputNotation::kBytesLe:
      return ReadDump(text, numtext::ByteLayout::kLe10, "' is not a dump of 10 bytes, little-endian");
    case InputNotation::kBytesBe:
      return ReadDump(text, numtext::ByteLayout::kBe10, "' is not a dump of 10 bytes, big-endian");
    case InputNotation::kHexFloat:
      return ReadHexFloat(text);
    default:
      break;
  }
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, separator);
  if (parsed.ok()) return Read(parsed.value);
  // Which message applies is decided on the raw text, as the window decides it.
  const numtext::ConversionErrorParts parts = numtext::ConversionErrorMessageParts(text);
  // Here numtext supplies all three pieces, including the first, which Refused would fix as a
  // quote.
  return {{0, 0}, false, parts.before, parts.quoted, parts.after};
}

}  // namespace vexocli
