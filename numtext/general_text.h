#pragma once
// The general form: at most 15 significant digits, fixed notation for rounded
// magnitudes from 0.0001 up to below 1E15, a decimal exponent otherwise.
#include <cstddef>

#include "numtext/text_value.h"

namespace numtext {

// Longest general form: "-3.36210314311209E-4932".
constexpr std::size_t kMaxGeneralTextLength = 23;

namespace detail {
// Room the conversion writes into: beyond the longest text, so that it can
// write in fixed-size moves.
constexpr std::size_t kGeneralPaddedBuffer = 48;
}  // namespace detail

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
std::size_t FormatGeneral(long double x, char separator, char* out) noexcept;

// A general form held by value: it is never longer than 23 characters, so
// bulk callers pay for no allocation.
class GeneralText : public TextValue<GeneralText> {
 public:
  GeneralText() noexcept { text_[0] = '\0'; }
  const char* data() const noexcept { return text_; }
  std::size_t size() const noexcept { return size_; }

 private:
  friend GeneralText FloatToGeneralText(long double x, char separator) noexcept;
  char text_[detail::kGeneralPaddedBuffer];
  unsigned char size_ = 0;
};

GeneralText FloatToGeneralText(long double x, char separator) noexcept;
// With the current decimal separator.
GeneralText FloatToGeneralText(long double x) noexcept;

namespace detail {
// What the general form of a normal value (exponent field 1..32766, leading
// bit set) shows: |x| is about 0.d1d2...d15 times ten to the point.
struct GeneralDigits {
  int point;
  char digits[32];  // d1..d15, then "0" characters to read past them freely
  int count;        // the digits up to the last that is not "0"
  bool negative;
};
// False for every other encoding; its general form is "0", "INF" or "NAN".
bool GeneralDigitsOf(long double x, GeneralDigits& digits) noexcept;

// FormatGeneral into a buffer of kGeneralPaddedBuffer bytes, which it may
// write past the end of the text: no copy of the result is needed.
std::size_t FormatGeneralPadded(long double x, char separator, char* out) noexcept;
}  // namespace detail

}  // namespace numtext
