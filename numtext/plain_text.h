#pragma once
// The plain form: the digits of the general form written out with no exponent.
// It is made by reshaping the general form's text; no digit is recomputed.
#include <string>
#include <string_view>

#include "numtext/text_value.h"

namespace numtext {

// Moves the point of a general form past its exponent, fills in "0"
// characters and trims the ends. A text without "E" comes back unchanged.
// point is the character the general form uses as its decimal point.
// Texts of other shapes follow the same text steps; an exponent text that is
// not a 32-bit integer raises EConvertError.
std::string ExpandGeneralText(std::string_view general, char point);

// A plain form held by value: short ones, the usual case, need no
// allocation; one can run to nearly 5,000 characters.
class PlainText : public TextValue<PlainText> {
 public:
  static constexpr std::size_t kInlineCapacity = 64;

  PlainText() noexcept { inline_[0] = '\0'; }
  const char* data() const noexcept { return size_ <= kInlineCapacity ? inline_ : long_.c_str(); }
  std::size_t size() const noexcept { return size_; }

 private:
  friend PlainText PlainNumberText(long double x, char separator);
  // Slack past the capacity lets the expansion write in fixed-size moves.
  char inline_[kInlineCapacity + 32];
  std::string long_;
  std::size_t size_ = 0;
};

// The plain form of x, with separator as its point: the general form's own
// digits written out without exponent, the same text ExpandGeneralText makes
// of the general form. A separator that the text steps would take for part of
// the number (a digit, "-" or "E") is here only the point, so the plain form
// always denotes the general form's number and never fails. Zero, INF and NAN
// come out as the general form writes them.
PlainText PlainNumberText(long double x, char separator);
// With the current decimal separator.
PlainText PlainNumberText(long double x);

}  // namespace numtext
