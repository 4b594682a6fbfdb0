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
  friend PlainText PlainNumberText(long double x);
  // Slack past the capacity lets the expansion write in fixed-size moves.
  char inline_[kInlineCapacity + 32];
  std::string long_;
  std::size_t size_ = 0;
};

// The plain form of x with the current decimal separator.
PlainText PlainNumberText(long double x);

}  // namespace numtext
