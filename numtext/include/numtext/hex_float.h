#pragma once
// The hexadecimal floating-point notation of C99 and later, for the 80-bit
// format. The writer's shape follows the format's own significand: its 64
// bits are exactly 16 hex digits, the first holding the explicit leading bit,
// so every digit after "0x" is one nibble of the stored significand, read
// as it is in a debugger, and no value needs more than 16 of them. The
// exponent is the power of two of that first digit's lowest bit.
//   1           -> "0x8p-3"
//   1.5         -> "0xcp-3"
//   -0.1        -> "-0xc.ccccccccccccccdp-7"
//   the largest -> "0xf.fffffffffffffffp+16380"
//   the smallest denormal, 2^-16445 -> "0x8p-16448"
//   0, -0       -> "0x0p+0", "-0x0p+0"
//   infinity    -> "inf", "-inf";   a NaN -> "nan", "-nan"
// Trailing zero digits are dropped, and with them a bare ".". Denormals are
// written as normals are, from their first set bit, so the first digit of
// every nonzero value is 8 to f.
//
// C's strtold on x86-64 reads every text written here back to the same 80
// bits, for zero, the denormals, the normals and infinity. A NaN's payload
// is lost: "nan" reads back as the quiet NaN {0xC000000000000000, 0x7FFF}.
// Encodings that no text gives, which the x87 refuses or reads as another
// encoding, are written as the x87 reads them: a pseudo-denormal as the
// value it stands for (which reads back with field 1); the unnormals,
// pseudo-zeros, pseudo-infinities and pseudo-NaNs as "nan".
//
// The reader takes any hex float text: an optional sign, "0x" or "0X", hex
// digits with at most one ".", at least one digit, then an optional binary
// exponent ("p" or "P", an optional sign, decimal digits); or "inf",
// "infinity" or "nan", in any case, with an optional sign. No blanks. The
// value is exact; a text with more significant bits than the result holds
// (64, fewer for a denormal) is rounded to nearest, ties to even.
//   "0x1.8p+3" -> 12       "-0XF.FP-4" -> -0.99609375
//   "0x1p-16445" -> the smallest denormal       "0x1p-16446" -> 0 ... refused
//
// Failures: none of these throws or allocates.
#include <cstddef>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/numtext_export.h"
#include "numtext/text_value.h"

namespace numtext {

// "-0x8.000000000000001p-16385", -(2^-16382 + 2^-16445), is as long as any
// text written: a sign, "0x", 16 digits and a ".", "p-" and five exponent
// digits.
inline constexpr std::size_t kMaxHexFloatTextLength = 1 + 2 + 16 + 1 + 2 + 5;

// Writes the hex float of x into out, which must hold kMaxHexFloatTextLength
// bytes, and returns its length.
NUMTEXT_API std::size_t FormatHexFloat(Extended x, char* out) noexcept;

// A hex float held by value, with no allocation.
class HexFloatText : public TextValue<HexFloatText> {
 public:
  HexFloatText() noexcept { text_[0] = '\0'; }
  const char* data() const noexcept { return text_; }
  std::size_t size() const noexcept { return size_; }

 private:
  friend HexFloatText FloatToHexFloatText(Extended x) noexcept;
  char text_[kMaxHexFloatTextLength + 1];
  unsigned char size_ = 0;
};
// Declared after the class: GCC drops a dllimport that comes before a friend
// declaration of the same function.
NUMTEXT_API HexFloatText FloatToHexFloatText(Extended x) noexcept;

// Why a hex float text is refused.
enum class HexFloatError : unsigned char {
  kNone,       // accepted
  kSyntax,     // not a hex float: "", "0x", "1.5", "0x1p", "0x1.8e+3", " 0x1"
               // ("0x1.8e3" is 1 + 0x8e3 / 16^3: e is a digit)
  kOverflow,   // beyond the largest finite value once rounded: "0x1p+16384",
               // "0xf.fffffffffffffff8p+16380"
  kUnderflow,  // not zero, but no more than half the smallest denormal,
               // so it rounds to zero: "0x1p-16446", "0x1p-99999"
};

// "none", "syntax", "overflow", "underflow": for logs, tests and messages.
NUMTEXT_API const char* HexFloatErrorName(HexFloatError error) noexcept;

struct HexFloatResult {
  Extended value;       // {0, 0} when refused
  HexFloatError error;  // kNone when accepted

  constexpr bool ok() const noexcept { return error == HexFloatError::kNone; }
};

NUMTEXT_API HexFloatResult TryParseHexFloatText(std::string_view text) noexcept;

}  // namespace numtext
