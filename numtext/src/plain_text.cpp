#include "numtext/plain_text.h"

#include <cstring>

#include "current_separator.h"
#include "numtext/general_text.h"
#include "general_digits.h"

namespace numtext {
namespace {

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

}  // namespace

PlainText PlainNumberText(Extended x, char separator) {
  PlainText result;
  detail::GeneralDigits digits;
  if (!detail::GeneralDigitsOf(x, digits)) {
    // "0", "INF" or "NAN": no exponent to take out.
    char general[GeneralText::kBufferSize];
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

PlainText PlainNumberText(Extended x) { return PlainNumberText(x, detail::CurrentSeparator()); }

}  // namespace numtext
