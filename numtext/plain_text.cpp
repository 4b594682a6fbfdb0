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

// Room a buffer for WritePlain needs past the plain form's length.
constexpr std::size_t kPlainSlack = 32;

// The length of the plain form of the digits.
std::size_t PlainLength(const detail::GeneralDigits& g) noexcept {
  const std::size_t sign = g.negative ? 1 : 0;
  const auto count = static_cast<std::size_t>(g.count);
  if (g.point <= 0) return sign + 2 + static_cast<std::size_t>(-g.point) + count;
  const auto whole = static_cast<std::size_t>(g.point);
  return count <= whole ? sign + whole : sign + count + 1;
}

// Writes the plain form of the digits into a buffer of PlainLength +
// kPlainSlack bytes filled with "0": the zeros are in place already, and the
// digits go in 16-byte moves that may run past the end of the text.
void WritePlain(const detail::GeneralDigits& g, char point, char* o) noexcept {
  if (g.negative) *o++ = '-';
  if (g.point <= 0) {
    o[1] = point;
    std::memcpy(o + 2 + (-g.point), g.digits, 16);
    return;
  }
  // Past its last digit the record holds "0" characters.
  std::memcpy(o, g.digits, 16);
  if (g.count > g.point) {
    o[g.point] = point;
    std::memcpy(o + g.point + 1, g.digits + g.point, 16);
  }
}

// The plain form of the digits as a string.
std::string PlainString(const detail::GeneralDigits& g, char point) {
  const std::size_t length = PlainLength(g);
  std::string out(length + kPlainSlack, '0');
  WritePlain(g, point, out.data());
  out.resize(length);
  return out;
}

// The shape every general form with an exponent has: an optional "-", one
// digit, and, when more digits follow, the point and those digits, the last
// not "0"; then "E" and an optional "-" with up to nine digits. For it the
// steps reduce to writing its digits around the filled-in zeros, as for the
// digits the general form was made from.
bool ReadPlainShape(std::string_view text, char point, detail::GeneralDigits& shape) noexcept {
  if (IsDigit(point) || point == '-' || point == 'E') return false;
  std::memset(shape.digits, '0', sizeof shape.digits);  // read past the digits freely
  shape.negative = false;
  shape.count = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p != end && *p == '-') {
    shape.negative = true;
    ++p;
  }
  if (p == end || !IsDigit(*p)) return false;
  shape.digits[shape.count++] = *p++;
  if (p != end && *p == point) {
    ++p;
    while (p != end && IsDigit(*p)) {
      if (shape.count == 16) return false;
      shape.digits[shape.count++] = *p++;
    }
    if (shape.count == 1) return false;
  }
  if (shape.digits[shape.count - 1] == '0') return false;
  if (p == end || *p++ != 'E') return false;
  bool negativeExponent = false;
  if (p != end && *p == '-') {
    negativeExponent = true;
    ++p;
  }
  if (p == end || end - p > 9) return false;
  int exponent = 0;  // at most nine digits
  for (; p != end; ++p) {
    if (!IsDigit(*p)) return false;
    exponent = exponent * 10 + (*p - '0');
  }
  // The point stands behind the first digit: the digits read 0.d1d2... times
  // ten to the exponent plus one.
  shape.point = (negativeExponent ? -exponent : exponent) + 1;
  return true;
}

}  // namespace

std::string ExpandGeneralText(std::string_view general, char point) {
  detail::GeneralDigits shape;
  if (ReadPlainShape(general, point, shape)) return PlainString(shape, point);
  const std::size_t ePos = general.find('E');
  if (ePos == std::string_view::npos) return std::string(general);
  return ExpandByTextSteps(general.substr(0, ePos), ExponentValue(general.substr(ePos + 1)), point);
}

PlainText PlainNumberText(long double x, char separator) {
  PlainText result;
  detail::GeneralDigits digits;
  if (!detail::GeneralDigitsOf(x, digits)) {
    // "0", "INF" or "NAN": no exponent to take out.
    char general[detail::kGeneralPaddedBuffer];
    result.size_ = detail::FormatGeneralPadded(x, separator, general);
    std::memcpy(result.inline_, general, result.size_);
    result.inline_[result.size_] = '\0';
    return result;
  }
  result.size_ = PlainLength(digits);
  if (result.size_ <= PlainText::kInlineCapacity) {
    static_assert(sizeof result.inline_ >= PlainText::kInlineCapacity + kPlainSlack);
    std::memset(result.inline_, '0', sizeof result.inline_);
    WritePlain(digits, separator, result.inline_);
    result.inline_[result.size_] = '\0';
  } else {
    result.long_ = PlainString(digits, separator);
  }
  return result;
}

PlainText PlainNumberText(long double x) { return PlainNumberText(x, DecimalSeparator()); }

}  // namespace numtext
