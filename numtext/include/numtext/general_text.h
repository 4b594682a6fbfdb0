#pragma once
// The general form: at most 15 significant digits, fixed notation for rounded
// magnitudes from 0.0001 up to below 1E15, a decimal exponent otherwise.
//   0.0001                   -> "0.0001"     the smallest fixed magnitude
//   0.00009999               -> "9.999E-5"
//   2/3                      -> "0.666666666666667"
//   999999999999999.5        -> "1E15"       the rounding carries into the notation
//   1.5E-5, separator ','    -> "1,5E-5"
//   the smallest normal, negated -> "-3.36210314311209E-4932", the longest
//
// Failures: none. Every encoding has a general form, and nothing here throws
// or allocates.
#include <cstddef>

#include "numtext/extended.h"
#include "numtext/numtext_export.h"
#include "numtext/text_value.h"

namespace numtext {

// "-", a digit, the separator, 14 digits, "E-" and four exponent digits:
// the smallest normal value's form above.
constexpr std::size_t kMaxGeneralTextLength = 1 + 1 + 1 + 14 + 2 + 4;

// Writes the general form of x with the given separator into out, which must
// hold kMaxGeneralTextLength bytes, and returns its length. The general form
// of a value just above the smallest normal one can read back below it: it is
// rounded to 15 digits.
//
// By the class of x (see Classify in extended.h): kZero and kDenormal give
// "0" (negative zero and pseudo-denormals too); kInfinity gives "INF"; kNaN
// gives "INF" when the top 16 significand bits are 8000h, otherwise "NAN";
// kUnnormal, an invalid operand to the x87, gives "NAN" (pseudo-zero,
// pseudo-infinity and pseudo-NaN included). None of these carries a sign.
NUMTEXT_API std::size_t FormatGeneral(Extended x, char separator, char* out) noexcept;

// A general form held by value: it is never longer than kMaxGeneralTextLength, so
// bulk callers pay for no allocation.
class GeneralText : public TextValue<GeneralText> {
 public:
  // Room beyond the longest text, so that the conversion writes in
  // fixed-size moves.
  static constexpr std::size_t kBufferSize = 48;
  static_assert(kBufferSize > kMaxGeneralTextLength);

  GeneralText() noexcept { text_[0] = '\0'; }
  const char* data() const noexcept { return text_; }
  std::size_t size() const noexcept { return size_; }

 private:
  friend GeneralText FloatToGeneralText(Extended x, char separator) noexcept;
  char text_[kBufferSize];
  unsigned char size_ = 0;
};
// Declared after the class: GCC drops a dllimport that comes before a friend
// declaration of the same function.
NUMTEXT_API GeneralText FloatToGeneralText(Extended x, char separator) noexcept;

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
inline std::size_t FormatGeneral(long double x, char separator, char* out) noexcept {
  return FormatGeneral(ToExtended(x), separator, out);
}
inline GeneralText FloatToGeneralText(long double x, char separator) noexcept {
  return FloatToGeneralText(ToExtended(x), separator);
}
#endif

}  // namespace numtext
