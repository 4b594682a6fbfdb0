#pragma once
// The general form: at most 15 significant digits, fixed notation for rounded
// magnitudes from 0.0001 up to below 1E15, a decimal exponent otherwise.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace numtext {

// Longest general form: "-3.36210314311209E-4932".
constexpr std::size_t kMaxGeneralTextLength = 23;

// Writes the general form of x with the given separator into out, which must
// hold kMaxGeneralTextLength bytes, and returns its length.
//
// Zero, negative zero and every value with exponent field 0 (denormals and
// pseudo-denormals alike) give "0". Exponent field 32767 gives "INF" when the
// top 16 significand bits are 8000h, otherwise "NAN" (pseudo-infinities and
// pseudo-NaNs included); neither carries a sign. An unnormal (exponent field
// 1..32766 with the explicit leading bit clear) is an invalid operand to the
// x87, so it gives "NAN" as well.
std::size_t FormatGeneral(long double x, char separator, char* out) noexcept;

// A general form held by value: it is never longer than 23 characters, so
// bulk callers pay for no allocation. Converts to std::string_view and
// std::string.
class GeneralText {
 public:
  GeneralText() noexcept { text_[0] = '\0'; }

  const char* data() const noexcept { return text_; }
  const char* c_str() const noexcept { return text_; }
  std::size_t size() const noexcept { return size_; }
  std::size_t length() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  char operator[](std::size_t i) const noexcept { return text_[i]; }
  std::string_view view() const noexcept { return {text_, size_}; }
  std::string str() const { return std::string(text_, size_); }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return str(); }

  friend bool operator==(const GeneralText& a, std::string_view b) noexcept { return a.view() == b; }
  friend std::string operator+(std::string left, const GeneralText& right) {
    return left.append(right.view());
  }
  friend std::string operator+(const GeneralText& left, std::string_view right) {
    return left.str().append(right);
  }
  friend std::ostream& operator<<(std::ostream& out, const GeneralText& text) { return out << text.view(); }

 private:
  friend GeneralText FloatToGeneralText(long double x, char separator) noexcept;
  // Room beyond the longest text lets the conversion write in fixed-size moves.
  char text_[48];
  unsigned char size_ = 0;
};

GeneralText FloatToGeneralText(long double x, char separator) noexcept;
// With the current decimal separator.
GeneralText FloatToGeneralText(long double x) noexcept;

}  // namespace numtext
