/*
 * Writes the 80 bits of a value as hexadecimal digits, four of sign and exponent and then sixteen
 * of significand, and reads them back without classifying them, so unusual encodings survive the
 * round trip.
 */
#include "numtext/extended.h"

namespace numtext {

// No terminating zero is written.
std::size_t FormatHex(Extended x, char* out) noexcept {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < 4; ++i) out[i] = kHex[(x.signExponent >> (12 - 4 * i)) & 0xF];
  for (int i = 0; i < 16; ++i) out[4 + i] = kHex[(x.significand >> (60 - 4 * i)) & 0xF];
  return kHexTextLength;
}

std::string FloatToHexText(Extended x) {
  std::string text(kHexTextLength, '0');
  FormatHex(x, text.data());
  return text;
}

std::optional<Extended> TryParseHexText(std::string_view text) noexcept {
  if (text.size() != kHexTextLength) return std::nullopt;
  std::uint64_t high = 0, low = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
      // Bit 20h folds upper case to lower: "B", 42h, becomes 62h and gives 11.
      digit = static_cast<unsigned>((c | 0x20) - 'a' + 10);
    } else {
      return std::nullopt;
    }
    std::uint64_t& word = i < 4 ? high : low;
    word = word << 4 | digit;
  }
  // Only four digits went into high, so the cast drops no bits.
  return Extended{low, static_cast<std::uint16_t>(high)};
}

}  // namespace numtext
