#pragma once
// The plain form: the digits of the general form written out with no
// exponent. It is made from the general form's digits; none is recomputed.
//   general form            plain form
//   "1.5E-5"             -> "0.000015"
//   "-1E-5"              -> "-0.00001"
//   "1.23456789012346E17"-> "123456789012346000"
//   "1E300"              -> "1" and 300 "0"
//   "12.5", "0", "INF"   -> unchanged: no exponent to take out
//
// Failures: FormatPlain never fails. FloatToPlainText allocates for a form of
// more than PlainText::kInlineCapacity characters and then throws
// std::bad_alloc when memory runs out (a build without exceptions stops in
// the allocator).
#include <cstddef>
#include <memory>

#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "numtext/numtext_export.h"
#include "numtext/text_value.h"

namespace numtext {

// The longest plain form, that of the smallest normal magnitude negated:
// "-0.", 4931 zeros, then the 15 digits "336210314311209".
constexpr std::size_t kMaxPlainTextLength = 3 + 4931 + 15;

// Writes the plain form of x, with separator as its point, into out, which
// must hold kMaxPlainTextLength bytes, and returns its length. Zero, INF and
// NAN come out as the general form writes them. A separator that could pass
// for part of a number (a digit, "-" or "E") is still only the point, so the
// plain form always denotes the general form's number.
NUMTEXT_API std::size_t FormatPlain(Extended x, char separator, char* out) noexcept;

// Both forms of x side by side, for a caller that shows both: the general
// form as FormatGeneral writes it, the byte between, then the plain form as
// FormatPlain writes it, from one working-out of the digits (the two calls
// would each do it) and with the plain form written in place.
//   1.5E-5, between '\t' -> "1.5E-5\t0.000015", lengths 6 and 8
// out must hold kMaxGeneralAndPlainTextLength bytes, any of which it may
// write; the plain form begins at out + general + 1.
constexpr std::size_t kMaxGeneralAndPlainTextLength = kMaxGeneralTextLength + 1 + kMaxPlainTextLength;
struct GeneralAndPlainLengths {
  std::size_t general;
  std::size_t plain;
};
NUMTEXT_API GeneralAndPlainLengths FormatGeneralAndPlain(Extended x, char separator, char between,
                                                          char* out) noexcept;

// A plain form held by value: short ones, the usual case, need no
// allocation; one can run to kMaxPlainTextLength characters. A moved-from
// one is empty.
class PlainText : public TextValue<PlainText> {
 public:
  static constexpr std::size_t kInlineCapacity = 64;

  PlainText() noexcept { inline_[0] = '\0'; }
  NUMTEXT_API PlainText(const PlainText& other);
  NUMTEXT_API PlainText(PlainText&& other) noexcept;
  NUMTEXT_API PlainText& operator=(const PlainText& other);
  NUMTEXT_API PlainText& operator=(PlainText&& other) noexcept;
  ~PlainText() = default;

  const char* data() const noexcept { return size_ <= kInlineCapacity ? inline_ : long_text_; }
  std::size_t size() const noexcept { return size_; }

 private:
  friend PlainText FloatToPlainText(Extended x, char separator);
  // Slack past the capacity lets the expansion write in fixed-size moves.
  char inline_[kInlineCapacity + 32];
  // A longer text lies in long_ at long_text_, which need not be its start.
  std::unique_ptr<char[]> long_;
  const char* long_text_ = nullptr;
  std::size_t size_ = 0;
};
// The same form held by value. (Declared after the class: GCC drops a
// dllimport that comes before a friend declaration of the same function.)
NUMTEXT_API PlainText FloatToPlainText(Extended x, char separator);

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
inline std::size_t FormatPlain(long double x, char separator, char* out) noexcept {
  return FormatPlain(ToExtended(x), separator, out);
}
inline PlainText FloatToPlainText(long double x, char separator) { return FloatToPlainText(ToExtended(x), separator); }
inline GeneralAndPlainLengths FormatGeneralAndPlain(long double x, char separator, char between, char* out) noexcept {
  return FormatGeneralAndPlain(ToExtended(x), separator, between, out);
}
#endif

}  // namespace numtext
