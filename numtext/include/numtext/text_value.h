#pragma once
// What the conversions' text results share: they read as std::string_view,
// convert to std::string, compare with and join to strings, and print.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace numtext {

template <class Derived>
class TextValue {
 public:
  const char* c_str() const noexcept { return Self().data(); }
  std::size_t length() const noexcept { return Self().size(); }
  bool empty() const noexcept { return Self().size() == 0; }
  char operator[](std::size_t i) const noexcept { return Self().data()[i]; }
  std::string_view view() const noexcept { return {Self().data(), Self().size()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return str(); }

  friend bool operator==(const Derived& a, std::string_view b) noexcept { return a.view() == b; }
  friend std::string operator+(std::string left, const Derived& right) { return left.append(right.view()); }
  friend std::string operator+(const Derived& left, std::string_view right) { return left.str().append(right); }
  friend std::ostream& operator<<(std::ostream& out, const Derived& text) { return out << text.view(); }

 private:
  const Derived& Self() const noexcept { return static_cast<const Derived&>(*this); }
};

}  // namespace numtext
