#include "numtext/plain_text.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#include "general_digits.h"
#include "numtext/general_text.h"
#include "short_copy.h"

namespace numtext {
namespace {

// kMaxPlainTextLength from the format's range. 30103 / 100000 stands for
// log10(2) = 0.30102999566: over 16384 binary places it is off by less than
// 0.01, and neither product below is that close to a whole number.
// The smallest normal magnitude, 2^-16382 = 3.36E-4932, is 0.336 times ten
// to the -4931: "0." and 4931 zeros come before its digits.
constexpr int kZerosBeforeSmallestNormal = (kExponentBias - 1) * 30103 / 100000;
// The largest finite value is below 2^16384 = 1.19E4932: at most 4933 digits
// before the point.
constexpr int kWholeDigitsOfLargest = (kExponentBias + 1) * 30103 / 100000 + 1;
static_assert(kMaxPlainTextLength == 1 + 2 + kZerosBeforeSmallestNormal + detail::kGeneralDigits);
static_assert(kMaxPlainTextLength >= 1 + kWholeDigitsOfLargest);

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
// digits go in 16-byte moves that may run past the end of the text. The sign
// and the point are written whether they belong or not, past the text when
// they do not: a branch on them would depend on the value and mispredict.
void WritePlain(const detail::GeneralDigits& g, char point, char* o) noexcept {
  *o = '-';
  o += g.negative;
  if (g.point <= 0) {
    o[0] = '0';
    o[1] = point;
    std::memcpy(o + 2 + (-g.point), g.digits, 16);
    return;
  }
  // Past its last digit the record holds "0" characters, so the whole part
  // comes with its zeros, and so does the fraction's move when there is no
  // fraction (from the record's 16th byte on once the point is further out).
  std::memcpy(o, g.digits, 16);
  o[g.point] = point;
  std::memcpy(o + g.point + 1, g.digits + (g.point < 16 ? g.point : 16), 16);
}

// Fills n bytes with "0". The usual short fill is one fixed-size move, which
// compiles to a few vector stores where memset would be a library call.
void FillZeros(char* o, std::size_t n) noexcept {
  static constexpr char kZeros[] = "0000000000000000000000000000000000000000000000000000000000000000";
  static_assert(sizeof kZeros - 1 == 64);
  if (n <= 64) {
    std::memcpy(o, kZeros, 64);
  } else {
    std::memset(o, '0', n);
  }
}

// Writes the plain form of the digits at out, which holds room bytes, and
// returns its length: in place when the room has the slack of the fill and
// the 16-byte moves, through a padded buffer otherwise.
std::size_t FormatPlainDigits(const detail::GeneralDigits& digits, char separator, char* out,
                              std::size_t room) noexcept {
  const std::size_t length = PlainLength(digits);
  assert(length <= kMaxPlainTextLength);
  if (length + kPlainSlack <= room && room >= 64) {
    FillZeros(out, length + kPlainSlack);
    WritePlain(digits, separator, out);
    return length;
  }
  char padded[kMaxPlainTextLength + kPlainSlack];
  static_assert(sizeof padded >= 64);
  FillZeros(padded, length + kPlainSlack);
  WritePlain(digits, separator, padded);
  if (length <= 32) {
    detail::CopyShort(out, padded, length);
  } else {
    std::memcpy(out, padded, length);
  }
  return length;
}

// A long text's block starts on a cache line and its fill covers whole lines.
// A wide store that straddles a line, or worse a page, costs more than the
// rest of the expansion, and where the allocator puts a block is luck: with
// the fill aligned, the cost no longer depends on it.
constexpr std::size_t kCacheLine = 64;

char* StartOfLine(char* p) noexcept {
  return p + (-reinterpret_cast<std::uintptr_t>(p) & (kCacheLine - 1));
}

}  // namespace

std::size_t FormatPlain(Extended x, char separator, char* out) noexcept {
  detail::GeneralDigits digits;
  if (!detail::GeneralDigitsOf(x, digits)) return FormatGeneral(x, separator, out);
  // Its caller's buffer may hold something past the text.
  return FormatPlainDigits(digits, separator, out, 0);
}

GeneralAndPlainLengths FormatGeneralAndPlain(Extended x, char separator, char between, char* out) noexcept {
  detail::GeneralDigits digits;
  if (!detail::GeneralDigitsOf(x, digits)) {
    // "0", "INF" or "NAN": no exponent to take out.
    const std::size_t length = FormatGeneral(x, separator, out);
    out[length] = between;
    detail::CopyShort(out + length + 1, out, length);
    return {length, length};
  }
  // out is longer than the general form's padded buffer, and may be written anywhere.
  static_assert(kMaxGeneralAndPlainTextLength >= GeneralText::kBufferSize);
  const std::size_t general = detail::LayoutGeneral(digits, separator, out);
  out[general] = between;
  const std::size_t room = kMaxGeneralAndPlainTextLength - general - 1;
  return {general, FormatPlainDigits(digits, separator, out + general + 1, room)};
}

PlainText FloatToPlainText(Extended x, char separator) {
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
    const std::size_t filled = (result.size_ + kPlainSlack + kCacheLine - 1) / kCacheLine * kCacheLine;
    result.long_.reset(new char[filled + kCacheLine - 1]);
    char* const text = StartOfLine(result.long_.get());
    std::memset(text, '0', filled);
    WritePlain(digits, separator, text);
    text[result.size_] = '\0';
    result.long_text_ = text;
  }
  return result;
}

PlainText::PlainText(const PlainText& other) : size_(other.size_) {
  std::memcpy(inline_, other.inline_, sizeof inline_);
  if (size_ > kInlineCapacity) {
    long_.reset(new char[size_ + 1]);
    std::memcpy(long_.get(), other.long_text_, size_ + 1);
    long_text_ = long_.get();
  }
}

PlainText::PlainText(PlainText&& other) noexcept { *this = std::move(other); }

PlainText& PlainText::operator=(const PlainText& other) {
  if (this != &other) *this = PlainText(other);
  return *this;
}

PlainText& PlainText::operator=(PlainText&& other) noexcept {
  if (this != &other) {
    std::memcpy(inline_, other.inline_, sizeof inline_);
    long_ = std::move(other.long_);
    long_text_ = other.long_text_;
    size_ = other.size_;
    other.inline_[0] = '\0';
    other.long_text_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

}  // namespace numtext
