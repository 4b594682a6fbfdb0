#pragma once
// What the conversions' text results share: an explicit view or copy, and
// comparison with and printing as a string. There is no implicit conversion
// to std::string_view: a view of a temporary result would dangle.
//   std::string s = numtext::FloatToGeneralText(x, '.').str();
//   if (numtext::FloatToGeneralText(x, '.') == "1.5") ...
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace numtext {

template <class Derived>
class TextValue {
 public:
  // data() and c_str() hold a NUL after the text.
  const char* c_str() const noexcept { return Self().data(); }
  bool empty() const noexcept { return Self().size() == 0; }
  // Valid while the result lives.
  std::string_view view() const noexcept { return {Self().data(), Self().size()}; }
  std::string str() const { return std::string(view()); }

  friend bool operator==(const Derived& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const Derived& a, const Derived& b) noexcept { return a.view() == b.view(); }
  friend std::ostream& operator<<(std::ostream& out, const Derived& text) { return out << text.view(); }

 private:
  const Derived& Self() const noexcept { return static_cast<const Derived&>(*this); }
};

}  // namespace numtext
