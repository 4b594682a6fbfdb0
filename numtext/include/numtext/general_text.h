#pragma once
// The general form: at most 15 significant digits, fixed notation for rounded
// magnitudes from 0.0001 up to below 1E15, a decimal exponent otherwise.
//   0.0001                   -> "0.0001"     the smallest fixed magnitude
//   0.00009999               -> "9.999E-5"
//   2/3                      -> "0.666666666666667"
//   999999999999999.5        -> "1E15"       the rounding carries into the notation
//   1.5E-5, separator ','    -> "1,5E-5"
//   the smallest normal, negated -> "-3.36210314311209E-4932", the longest
#include <cstddef>

#include "numtext/extended.h"
#include "numtext/numtext_export.h"
#include "numtext/text_value.h"

namespace numtext {

constexpr std::size_t kMaxGeneralTextLength = 23;

// Writes the general form of x with the given separator into out, which must
// hold kMaxGeneralTextLength bytes, and returns its length. The general form
// of a value just above the smallest normal one can read back below it: it is
// rounded to 15 digits.
//
// Zero, negative zero and every value with exponent field 0 (denormals and
// pseudo-denormals alike) give "0". Exponent field 32767 gives "INF" when the
// top 16 significand bits are 8000h, otherwise "NAN" (pseudo-infinities and
// pseudo-NaNs included); neither carries a sign. An unnormal (exponent field
// 1..32766 with the explicit leading bit clear, pseudo-zero included) is an
// invalid operand to the x87, so it gives "NAN" as well.
NUMTEXT_API std::size_t FormatGeneral(Extended x, char separator, char* out) noexcept;

class GeneralText;
NUMTEXT_API GeneralText FloatToGeneralText(Extended x, char separator) noexcept;
// With the current decimal separator (see format_settings.h).
NUMTEXT_API GeneralText FloatToGeneralText(Extended x) noexcept;

// A general form held by value: it is never longer than 23 characters, so
// bulk callers pay for no allocation.
class GeneralText : public TextValue<GeneralText> {
 public:
  // Room beyond the longest text, so that the conversion writes in
  // fixed-size moves.
  static constexpr std::size_t kBufferSize = 48;

  GeneralText() noexcept { text_[0] = '\0'; }
  const char* data() const noexcept { return text_; }
  std::size_t size() const noexcept { return size_; }

 private:
  friend GeneralText FloatToGeneralText(Extended x, char separator) noexcept;
  char text_[kBufferSize];
  unsigned char size_ = 0;
};

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
inline std::size_t FormatGeneral(long double x, char separator, char* out) noexcept {
  return FormatGeneral(ToExtended(x), separator, out);
}
inline GeneralText FloatToGeneralText(long double x, char separator) noexcept {
  return FloatToGeneralText(ToExtended(x), separator);
}
inline GeneralText FloatToGeneralText(long double x) noexcept { return FloatToGeneralText(ToExtended(x)); }
#endif

}  // namespace numtext
