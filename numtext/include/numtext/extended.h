#pragma once
// The 80-bit extended format, as plain bits: every number of the conversions
// is one, on any processor. Where long double is this very format (x86 with
// GCC or Clang), thin conversions to and from it are offered as well.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numtext/numtext_export.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define NUMTEXT_LONG_DOUBLE_IS_EXTENDED 1
#include <cstring>
#else
#define NUMTEXT_LONG_DOUBLE_IS_EXTENDED 0
#endif

namespace numtext {

// One sign bit, a 15-bit exponent field biased by 16383 and a 64-bit
// significand whose leading bit is explicit:
//   1        {0x8000000000000000, 0x3FFF}
//   -2.5     {0xA000000000000000, 0xC000}
//   0        {0, 0}   negative zero {0, 0x8000}
// Field 0 holds zero and the denormals, 32767 infinity and NaN. Equality
// compares the bits, so negative zero differs from zero and a NaN equals
// itself.
struct Extended {
  std::uint64_t significand;
  std::uint16_t signExponent;  // the sign in bit 15, then the exponent field

  static constexpr Extended FromParts(bool negative, unsigned exponentField, std::uint64_t significand) noexcept {
    return {significand, static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (exponentField & 0x7FFFu))};
  }
  constexpr bool negative() const noexcept { return (signExponent & 0x8000u) != 0; }
  constexpr unsigned exponentField() const noexcept { return signExponent & 0x7FFFu; }

  friend constexpr bool operator==(const Extended&, const Extended&) noexcept = default;
};

// The 20 upper-case hex digits of the bits, sign and exponent field first:
//   1    -> "3FFF8000000000000000"
//   -0.5 -> "BFFE8000000000000000"
NUMTEXT_API std::string ToHexText(Extended x);
// The same digits into out, which must hold kHexTextLength bytes; for bulk
// callers, with no allocation.
constexpr std::size_t kHexTextLength = 20;
NUMTEXT_API void FormatHex(Extended x, char* out) noexcept;
// The reverse, for exactly 20 hex digits of either case; nothing otherwise.
NUMTEXT_API std::optional<Extended> ExtendedFromHexText(std::string_view text) noexcept;

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
// Only the ten bytes of the value count; the padding is not copied.
inline long double ToLongDouble(Extended x) noexcept {
  long double value = 0;
  std::memcpy(&value, &x.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &x.signExponent, 2);
  return value;
}

inline Extended ToExtended(long double value) noexcept {
  Extended x;
  std::memcpy(&x.significand, &value, 8);
  std::memcpy(&x.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return x;
}
#endif

}  // namespace numtext
