#include "numtext/general_text.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "byte_order.h"
#include "general_digits.h"
#include "short_copy.h"
#include "soft_extended.h"

namespace numtext {
namespace {

constexpr std::int64_t kTenTo17 = 100000000000000000;
constexpr std::int64_t kTenTo18 = 1000000000000000000;
constexpr std::uint64_t kTenTo15 = 1000000000000000;

// Ten to the (18 - p) times |x| rounded to an integer; a result of 19 digits
// is brought to 18 and p moves up by one.
[[gnu::always_inline]] inline std::int64_t ScaledDigits(detail::SoftExtended magnitude, int& p) noexcept {
  const std::int64_t n = detail::SoftRoundToInteger(detail::SoftScaleByPowerOfTen(magnitude, 18 - p));
  // N / 10 rounded to 64 bits and then to an integer: N < 2^63 leaves the
  // quotient at least four fraction bits, so only an exact half ties. Chosen
  // without a branch: which way it goes depends on the digits.
  const std::int64_t q = n / 10, r = n % 10;
  const std::int64_t tenth = q + ((r > 5) | ((r == 5) & (q & 1)));
  const bool tooLong = n >= kTenTo18;
  p += tooLong;
  return tooLong ? tenth : n;
}

// Eighteen digits N of |x|, with p such that |x| is about 0.N times ten to the
// p. For every normal x the scaling's steps stay in the normal range (the
// smallest, about 3.4E-4932, is multiplied by 10^21, 10^320 and 10^4608 in
// turn), so the integer steps round exactly as the x87 would.
void EighteenDigits(detail::SoftExtended magnitude, std::int64_t& n, int& p) noexcept {
  const int binaryExponent = magnitude.exponent + 63;
  // 19728 / 2^16 = 0.3010254 stands for log10(2) = 0.3010300. The estimate
  // is off by at most one either way: ScaledDigits takes a 19th digit back
  // and the loop below a missing 18th. The shift rounds toward minus infinity.
  p = ((binaryExponent * 19728) >> 16) + 1;
  n = ScaledDigits(magnitude, p);
  // Written as a loop the compiler laid out the usual case as a cold path.
  while (n < kTenTo17) [[unlikely]] {
    --p;  // the estimate was one too high
    n = ScaledDigits(magnitude, p);
  }
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void WritePair(unsigned pair, char* out) noexcept { std::memcpy(out, kPairs + 2 * pair, 2); }

// Eight digits of a value below 10^8, leading zeros included, as the byte
// values 0 to 9 of one word, the first digit lowest: computed in parallel
// lanes (four, then two, then one digit per lane).
inline std::uint64_t EightDigitLanes(std::uint32_t value) noexcept {
  std::uint64_t x = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
  // 10486 / 2^20 and 103 / 2^10 stand for 1/100 and 1/10: just above them,
  // they give the exact quotient for every lane value below 10^4 and 10^2.
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Fu;
  x = hundreds | ((x - hundreds * 100) << 16);
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Fu;
  return tens | ((x - tens * 10) << 8);
}

inline void WriteLanes(std::uint64_t lanes, char* out) noexcept {
  detail::StoreLittle64(out, lanes | 0x3030303030303030u);
}

// How many lanes there are up to the last that is not zero: 0 to 8.
inline int LanesUpToLastNonzero(std::uint64_t lanes) noexcept {
  // A lane holds 0 to 9, so adding 7Fh carries into its top bit exactly when
  // it is not zero, and never into the next lane.
  const std::uint64_t nonzero = (lanes + 0x7F7F7F7F7F7F7F7Fu) & 0x8080808080808080u;
  // The low bit keeps the count's argument from zero, for which the library
  // branches; it never reaches a lane's top bit.
  return (64 - std::countl_zero(nonzero | 1)) / 8;
}

void FifteenDigits(std::int64_t n, int p, detail::GeneralDigits& record) noexcept {
  assert(n >= kTenTo17 && n < kTenTo18);
  // Only the 16th digit decides; halves go away from zero.
  std::uint64_t digits = (static_cast<std::uint64_t>(n) + 500) / 1000;
  if (digits == kTenTo15) [[unlikely]] {
    digits = kTenTo15 / 10;
    ++p;
  }
  record.point = p;
  // 15 digits as 7 + 8: the first group is written as eight with a leading "0".
  const std::uint64_t high = EightDigitLanes(static_cast<std::uint32_t>(digits / 100000000));
  const std::uint64_t low = EightDigitLanes(static_cast<std::uint32_t>(digits % 100000000));
  char first[8];
  WriteLanes(high, first);
  std::memcpy(record.digits, first + 1, 7);
  WriteLanes(low, record.digits + 7);
  std::memset(record.digits + 15, '0', sizeof record.digits - 15);
  // Most values have all 15 digits. A branch on that is predicted, where
  // taking the count from the lanes would put its steps ahead of everything
  // that depends on the length; other values take it from the lanes, which
  // unlike a loop over the trailing zeros has no exit to mispredict.
  if ((low >> 56) != 0) [[likely]] {
    record.count = 15;
  } else {
    const int lowCount = LanesUpToLastNonzero(low);
    record.count = lowCount != 0 ? 7 + lowCount : LanesUpToLastNonzero(high) - 1;
  }
}

// Sixteen bytes at once: the buffers have room to spare, and a fixed size
// compiles to one vector move where a variable one would call the library.
inline void Copy16(char* to, const char* from) noexcept { std::memcpy(to, from, 16); }

// The furthest LayoutGeneral writes: a sign, the 15 digits of a whole number, the
// separator, and a 16-byte move of the (absent) fraction's digits. The
// record's reads stay within its 32 digit bytes likewise: 15 + 16.
static_assert(GeneralText::kBufferSize >= 1 + detail::kGeneralDigits + 1 + 16);
static_assert(sizeof detail::GeneralDigits{}.digits >= detail::kGeneralDigits + 16);

}  // namespace

namespace detail {

std::size_t LayoutGeneral(const GeneralDigits& record, char separator, char* out) noexcept {
  const char* const digits = record.digits;
  const int count = record.count;
  const int p = record.point;
  char* o = out;
  *o = '-';
  o += record.negative;
  // The separator and the digits after it are written whether they belong or
  // not, and kept by moving on past them only when they do: a branch on it
  // would depend on the value and mispredict.
  if (p > 15 || p < -3) {
    *o++ = digits[0];
    *o = separator;
    Copy16(o + 1, digits + 1);
    o += count > 1 ? count : 0;
    *o++ = 'E';
    // Both signs of the exponent are written, and the sign moves on only when
    // it is "-"; the digits likewise, four at a time, then the leading zeros
    // dropped: no branch depends on the value.
    *o = '-';
    o += p < 1;
    const unsigned q = static_cast<unsigned>(std::abs(p - 1));
    char four[8] = {};  // room for the fixed four-byte move below
    WritePair(q / 100, four);
    WritePair(q % 100, four + 2);
    const int length = 1 + (q >= 10) + (q >= 100) + (q >= 1000);
    std::memcpy(o, four + 4 - length, 4);
    o += length;
  } else if (p <= 0) {
    *o++ = '0';
    *o++ = separator;
    std::memcpy(o, "0000", 4);
    o += -p;
    Copy16(o, digits);
    o += count;
  } else {
    // Past the last significant digit the record holds "0" characters, so the
    // whole part comes with its filled-in zeros.
    Copy16(o, digits);
    o += p;
    *o = separator;
    Copy16(o + 1, digits + p);
    o += (count > p) * (1 + count - p);
  }
  assert(static_cast<std::size_t>(o - out) <= kMaxGeneralTextLength);
  return static_cast<std::size_t>(o - out);
}

bool GeneralDigitsOf(Extended x, GeneralDigits& digits) noexcept {
  if (Classify(x) != ExtendedClass::kNormal) return false;
  std::int64_t n;
  int p;
  EighteenDigits(SoftFromBits(x), n, p);
  FifteenDigits(n, p, digits);
  digits.negative = x.negative();
  return true;
}

std::size_t FormatGeneralPadded(Extended x, char separator, char* out) noexcept {
  GeneralDigits digits;
  if (GeneralDigitsOf(x, digits)) [[likely]]
    return LayoutGeneral(digits, separator, out);
  bool infinity = false;
  switch (Classify(x)) {
    case ExtendedClass::kZero:
    case ExtendedClass::kDenormal:
      out[0] = '0';
      return 1;
    case ExtendedClass::kInfinity:
      infinity = true;
      break;
    case ExtendedClass::kNaN:
      // Only the top 16 significand bits count: a NaN whose payload lies
      // below them reads as infinity.
      infinity = (x.significand >> 48) == 0x8000;
      break;
    case ExtendedClass::kNormal:
    case ExtendedClass::kUnnormal:
      break;
  }
  std::memcpy(out, infinity ? "INF" : "NAN", 3);
  return 3;
}

}  // namespace detail

std::size_t FormatGeneral(Extended x, char separator, char* out) noexcept {
  char buffer[GeneralText::kBufferSize];
  const std::size_t length = detail::FormatGeneralPadded(x, separator, buffer);
  detail::CopyShort(out, buffer, length);
  return length;
}

GeneralText FloatToGeneralText(Extended x, char separator) noexcept {
  GeneralText text;
  text.size_ = static_cast<unsigned char>(detail::FormatGeneralPadded(x, separator, text.text_));
  text.text_[text.size_] = '\0';
  return text;
}

}  // namespace numtext
