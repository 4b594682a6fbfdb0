#pragma once
// The 80-bit extended format, as plain bits: every number of the conversions
// is one, on any processor. Where long double is this very format (x86 with
// GCC or Clang), thin conversions to and from it are offered as well.
//
// Failures: none of these throws, except FloatToHexText when memory runs out
// (std::bad_alloc; a build without exceptions stops in the allocator).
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

// The sign: bit 15 of signExponent.
inline constexpr std::uint16_t kSignBit = 0x8000;
// The exponent field's largest value, that of infinity and the NaNs.
inline constexpr unsigned kExponentFieldMax = 0x7FFF;
// The largest field of a finite value: the largest finite value is
// {0xFFFFFFFFFFFFFFFF, 0x7FFE}, about 1.19E4932.
inline constexpr unsigned kMaxFiniteExponentField = kExponentFieldMax - 1;
// Field 16383 holds the values from 1 up to below 2: the significand's leading
// bit weighs 2^(field - kExponentBias).
inline constexpr int kExponentBias = 16383;

// One sign bit, a 15-bit exponent field biased by kExponentBias and a 64-bit
// significand whose leading bit is explicit:
//   1        {0x8000000000000000, 0x3FFF}
//   -2.5     {0xA000000000000000, 0xC000}
//   0        {0, 0}   negative zero {0, 0x8000}
// Field 0 holds zero and the denormals, kExponentFieldMax infinity and NaN.
// Equality compares the bits, so negative zero differs from zero and a NaN
// equals itself.
struct Extended {
  std::uint64_t significand;
  std::uint16_t signExponent;  // the sign in bit 15, then the exponent field

  static constexpr Extended FromParts(bool negative, unsigned exponentField, std::uint64_t significand) noexcept {
    return {significand, static_cast<std::uint16_t>((negative ? kSignBit : 0u) | (exponentField & kExponentFieldMax))};
  }
  constexpr bool negative() const noexcept { return (signExponent & kSignBit) != 0; }
  constexpr unsigned exponentField() const noexcept { return signExponent & kExponentFieldMax; }

  friend constexpr bool operator==(const Extended&, const Extended&) noexcept = default;
};

// What an encoding stands for, as the x87 reads it as an operand:
//   kZero      field 0, significand 0 (either sign)
//   kDenormal  field 0, significand not 0; a pseudo-denormal (leading bit
//              set) too, which weighs as field 1 would
//   kNormal    field 1..kMaxFiniteExponentField, leading bit set
//   kInfinity  field kExponentFieldMax, significand 8000000000000000h
//   kNaN       field kExponentFieldMax, leading bit set, any other significand
//   kUnnormal  field 1..kExponentFieldMax with the leading bit clear: the
//              unnormals and pseudo-zeros, and at kExponentFieldMax the
//              pseudo-infinity and pseudo-NaNs; the x87 refuses all of them
//              as invalid operands
enum class ExtendedClass { kZero, kDenormal, kNormal, kInfinity, kNaN, kUnnormal };

constexpr ExtendedClass Classify(Extended x) noexcept {
  const unsigned field = x.exponentField();
  if (field == 0) return x.significand == 0 ? ExtendedClass::kZero : ExtendedClass::kDenormal;
  if ((x.significand >> 63) == 0) return ExtendedClass::kUnnormal;
  if (field != kExponentFieldMax) return ExtendedClass::kNormal;
  return (x.significand << 1) == 0 ? ExtendedClass::kInfinity : ExtendedClass::kNaN;
}

// Every kind of encoding by name, finer than ExtendedClass, for a front end
// that shows the fields. By ExtendedClass:
//   kZero      kZero
//   kDenormal  kDenormal, kPseudoDenormal (field 0 with the leading bit set)
//   kNormal    kNormal
//   kInfinity  kInfinity
//   kNaN       kQuietNaN (bit 62 set), kSignalingNaN
//   kUnnormal  kUnnormal, kPseudoZero (significand 0), kPseudoInfinity and
//              kPseudoNaN (field kExponentFieldMax, leading bit clear)
enum class EncodingKind : unsigned char {
  kZero,
  kDenormal,
  kPseudoDenormal,
  kNormal,
  kUnnormal,
  kPseudoZero,
  kInfinity,
  kPseudoInfinity,
  kQuietNaN,
  kSignalingNaN,
  kPseudoNaN,
};

// "zero", "denormal", "pseudo-denormal", "normal", "unnormal", "pseudo-zero",
// "infinity", "pseudo-infinity", "quiet NaN", "signaling NaN", "pseudo-NaN".
NUMTEXT_API const char* EncodingKindName(EncodingKind kind) noexcept;

// The fields as a person reads them:
//   1.5            -> {false, 0, 0xC000000000000000, kNormal}
//   -0             -> {true, -16382, 0, kZero}
//   the smallest denormal -> {false, -16382, 1, kDenormal}
// exponent is the power of two of the significand's leading bit: the field
// less kExponentBias, field 0 read as 1, where the denormals lie at the
// smallest normal's scale.
struct ExtendedFields {
  bool negative;
  int exponent;
  std::uint64_t significand;
  EncodingKind kind;

  friend constexpr bool operator==(const ExtendedFields&, const ExtendedFields&) noexcept = default;
};
NUMTEXT_API ExtendedFields FieldsOf(Extended x) noexcept;

// The neighbours one unit in the last place below and above: the next
// values the format holds, in the encoding the x87 writes for them.
//   NextAbove(1)  -> 1 + 2^-63            NextBelow(1) -> 1 - 2^-64
//   NextAbove(0), NextAbove(-0) -> the smallest denormal, 2^-16445
//   NextBelow(0), NextBelow(-0) -> its negative
//   NextAbove(the largest finite value) -> infinity
//   NextBelow(infinity) -> the largest finite value; NextAbove(infinity) -> infinity
// The smallest denormal steps toward zero to the zero of its own sign, and
// the largest denormal up to 2^-16382 in field 1. A pseudo-denormal steps
// from the value it stands for. A NaN, and the encodings the x87 refuses
// (kUnnormal), have no neighbours: they come back as they are.
NUMTEXT_API Extended NextBelow(Extended x) noexcept;
NUMTEXT_API Extended NextAbove(Extended x) noexcept;

// The 20 upper-case hex digits of the bits, sign and exponent field first:
//   1    -> "3FFF8000000000000000"
//   -0.5 -> "BFFE8000000000000000"
NUMTEXT_API std::string FloatToHexText(Extended x);
// The same digits into out, which must hold kHexTextLength bytes, with no
// allocation; returns kHexTextLength.
constexpr std::size_t kHexTextLength = 20;
NUMTEXT_API std::size_t FormatHex(Extended x, char* out) noexcept;
// The reverse, for exactly 20 hex digits of either case; nothing otherwise
// (no blanks, sign or "0x").
NUMTEXT_API std::optional<Extended> TryParseHexText(std::string_view text) noexcept;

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
