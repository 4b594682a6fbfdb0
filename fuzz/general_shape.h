#pragma once
// The shape every general form of a finite value has, checked character by
// character, and the shape of the plain form made from it.
#include <string>
#include <string_view>

namespace fuzz {

namespace detail {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from i on; returns how many.
inline std::size_t SkipDigits(std::string_view s, std::size_t& i) {
  const std::size_t first = i;
  while (i < s.size() && IsDecimalDigit(s[i])) ++i;
  return i - first;
}

// One digit other than "0", then, if more follow, the separator and digits of
// which the last is not "0"; at most 15 digits.
inline std::string MantissaFault(std::string_view m, char sep) {
  if (m.empty() || !IsDecimalDigit(m[0]) || m[0] == '0') return "mantissa must begin with a digit other than 0";
  if (m.size() == 1) return {};
  if (m.size() < 3 || m[1] != sep) return "mantissa digits after the first must follow the separator";
  std::size_t i = 2;
  const std::size_t more = SkipDigits(m, i);
  if (i != m.size()) return "stray character in the mantissa";
  if (m.back() == '0') return "mantissa ends in 0";
  if (1 + more > 15) return "more than 15 mantissa digits";
  return {};
}

// "-" and 1 to 4 digits, no leading "0", no "+"; 15 or more, or -5 or less.
inline std::string ExponentFault(std::string_view e) {
  std::size_t i = (!e.empty() && e[0] == '-') ? 1 : 0;
  const std::size_t first = i;
  const std::size_t count = SkipDigits(e, i);
  if (i != e.size() || count == 0) return "exponent is not \"-\" and digits";
  if (count > 4) return "more than 4 exponent digits";
  if (e[first] == '0') return "leading 0 in the exponent";
  const int value = std::stoi(std::string(e));
  if (value > -5 && value < 15) return "exponent between -5 and 15";
  return {};
}

// "0", or "0", the separator, at most three "0" and digits; or an integer
// part not starting with "0" with an optional fraction; 15 digits at most, a
// fraction never ending in "0".
inline std::string FixedFault(std::string_view f, char sep) {
  if (f == "0") return {};
  std::size_t i = 0;
  const std::size_t whole = SkipDigits(f, i);
  if (whole == 0) return "no digit before the separator";
  std::size_t significant = f[0] == '0' ? 0 : whole;
  if (f[0] == '0' && whole > 1) return "leading 0";
  if (i == f.size()) return whole > 15 ? "more than 15 integer digits" : "";
  if (f[i] != sep) return "stray character in fixed notation";
  ++i;
  const std::size_t fractionStart = i;
  if (f[0] == '0') {
    while (i < f.size() && f[i] == '0') ++i;
    if (i - fractionStart > 3) return "more than three 0 after the separator";
  }
  const std::size_t digits = SkipDigits(f, i);
  if (i != f.size() || digits == 0) return "separator not followed by digits only";
  if (f.back() == '0') return "fraction ends in 0";
  significant += digits;
  if (significant > 15) return "more than 15 significant digits";
  return {};
}

}  // namespace detail

// Empty when g has the shape of a general form of a finite value.
inline std::string GeneralShapeFault(std::string_view g, char sep) {
  if (g.empty() || g.size() > 23) return "length not 1 to 23";
  std::string_view body = g;
  if (body[0] == '-') body.remove_prefix(1);
  const std::size_t e = body.find('E');
  if (e == std::string_view::npos) {
    if (g == "-0") return "signed zero";
    return detail::FixedFault(body, sep);
  }
  if (body.find('E', e + 1) != std::string_view::npos) return "two E";
  std::string fault = detail::MantissaFault(body.substr(0, e), sep);
  if (fault.empty()) fault = detail::ExponentFault(body.substr(e + 1));
  return fault;
}

// Empty when plain is a plain form: no exponent, "-" only first, no leading
// "0" but the one before a point, a point never last, no trailing "0" after it.
inline std::string PlainShapeFault(std::string_view plain, char point) {
  std::string_view body = plain;
  if (!body.empty() && body[0] == '-') body.remove_prefix(1);
  std::size_t i = 0;
  const std::size_t whole = detail::SkipDigits(body, i);
  if (whole == 0) return "no digit before the point";
  if (body[0] == '0' && whole > 1) return "leading 0";
  if (i == body.size()) return {};
  if (body[i] != point) return "stray character";
  ++i;
  const std::size_t fraction = detail::SkipDigits(body, i);
  if (i != body.size() || fraction == 0) return "point not followed by digits only";
  if (body.back() == '0') return "fraction ends in 0";
  return {};
}

}  // namespace fuzz
