#include "numtext/plain_text.h"

#include <charconv>
#include <cstring>

#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"

namespace numtext {
namespace {

inline bool IsDigit(char c) noexcept { return static_cast<unsigned char>(c - '0') < 10; }

int ExponentValue(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || digits.front() == '+' || error != std::errc() || end != digits.data() + digits.size())
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

// The text steps one by one, for texts of any shape.
std::string ExpandByTextSteps(std::string_view mantissa, long long e, char point) {
  const std::size_t zeros = e < 0 ? static_cast<std::size_t>(-e - 1) : 0;
  std::string t;
  t.reserve(zeros + mantissa.size() + (e > 0 ? static_cast<std::size_t>(e) : 0) + 3);
  t.assign(zeros, '0');
  t += mantissa;
  const std::size_t q = t.find(point);
  const bool hadPoint = q != std::string::npos;
  if (hadPoint) t.erase(q, 1);
  if (e < 0) {
    t.insert(t.begin(), point);
  } else {
    // Characters that stand before the new point.
    const std::size_t before = (hadPoint ? q : t.size()) + static_cast<std::size_t>(e);
    if (t.size() < before) t.append(before - t.size(), '0');
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(before), point);
  }
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == point) t.pop_back();
  if (!t.empty() && t.front() == point) t.insert(t.begin(), '0');
  const std::size_t minus = t.find('-', 1);
  if (minus != std::string::npos) {
    t.erase(minus, 1);
    t.insert(t.begin(), '-');
  }
  return t;
}

// The shape every general form with an exponent has: an optional "-", one
// digit, and, when more digits follow, the point and those digits, the last
// not "0". For it the steps reduce to one copy, straight into the result.
bool IsPlainShape(std::string_view mantissa, char point) noexcept {
  if (IsDigit(point) || point == '-') return false;
  if (!mantissa.empty() && mantissa.front() == '-') mantissa.remove_prefix(1);
  if (mantissa.empty() || mantissa.size() > 31) return false;
  if (!IsDigit(mantissa.front()) || mantissa.back() == '0') return false;
  if (mantissa.size() == 1) return true;
  if (mantissa.size() < 3 || mantissa[1] != point) return false;
  for (std::size_t i = 2; i < mantissa.size(); ++i)
    if (!IsDigit(mantissa[i])) return false;
  return true;
}

std::string ExpandPlainShape(std::string_view mantissa, long long e, char point) {
  const bool negative = mantissa.front() == '-';
  if (negative) mantissa.remove_prefix(1);
  char digits[32];
  std::size_t n = 0;
  for (char c : mantissa)
    if (c != point) digits[n++] = c;

  const std::size_t sign = negative ? 1 : 0;
  std::string out;
  if (e < 0) {
    const std::size_t zeros = static_cast<std::size_t>(-e - 1);
    out.resize(sign + 2 + zeros + n);
    char* o = out.data();
    if (negative) *o++ = '-';
    *o++ = '0';
    *o++ = point;
    std::memset(o, '0', zeros);
    std::memcpy(o + zeros, digits, n);
  } else if (n <= static_cast<std::size_t>(e) + 1) {
    const std::size_t zeros = static_cast<std::size_t>(e) + 1 - n;
    out.resize(sign + n + zeros);
    char* o = out.data();
    if (negative) *o++ = '-';
    std::memcpy(o, digits, n);
    std::memset(o + n, '0', zeros);
  } else {
    const std::size_t whole = static_cast<std::size_t>(e) + 1;
    out.resize(sign + n + 1);
    char* o = out.data();
    if (negative) *o++ = '-';
    std::memcpy(o, digits, whole);
    o[whole] = point;
    std::memcpy(o + whole + 1, digits + whole, n - whole);
  }
  return out;
}

}  // namespace

std::string ExpandGeneralText(std::string_view general, char point) {
  const std::size_t ePos = general.find('E');
  if (ePos == std::string_view::npos) return std::string(general);
  const std::string_view mantissa = general.substr(0, ePos);
  const long long e = ExponentValue(general.substr(ePos + 1));
  if (IsPlainShape(mantissa, point)) return ExpandPlainShape(mantissa, e, point);
  return ExpandByTextSteps(mantissa, e, point);
}

std::string PlainNumberText(long double x) {
  char buffer[64];
  const char separator = DecimalSeparator();
  return ExpandGeneralText(std::string_view(buffer, FormatGeneral(x, separator, buffer)), separator);
}

}  // namespace numtext
