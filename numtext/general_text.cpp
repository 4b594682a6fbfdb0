#include "numtext/general_text.h"

#include <cstdint>
#include <cstring>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "numtext/soft_extended.h"

namespace numtext {
namespace {

constexpr std::int64_t kTenTo17 = 100000000000000000;
constexpr std::int64_t kTenTo18 = 1000000000000000000;
constexpr std::uint64_t kTenTo15 = 1000000000000000;

struct DigitRecord {
  int point;            // the magnitude is 0.d1d2...dn times ten to this power
  std::uint64_t digits;  // d1..dn as an integer, no trailing zeros; 0 for zero
  int count;            // n
};

// Eighteen digits N of |x|, with p such that |x| is about 0.N times ten to the
// p. Every step stays in the normal range, so integer arithmetic rounds exactly
// as the x87 would, and the caller's control word and flags play no part.
void EighteenDigits(detail::SoftExtended magnitude, std::int64_t& n, int& p) noexcept {
  const int binaryExponent = magnitude.exponent + 63;
  // Arithmetic shift: rounds toward minus infinity, as the estimate requires.
  p = ((binaryExponent * 19728) >> 16) + 1;
  for (;;) {
    n = detail::SoftRoundToInteger(detail::SoftScaleByPowerOfTen(magnitude, 18 - p));
    if (n >= kTenTo18) {
      // N / 10 rounded to 64 bits and then to an integer: N < 2^63 leaves the
      // quotient at least four fraction bits, so only an exact half ties.
      const std::int64_t q = n / 10, r = n % 10;
      n = q + ((r > 5 || (r == 5 && (q & 1) != 0)) ? 1 : 0);
      ++p;
    }
    if (n >= kTenTo17) return;
    --p;  // the estimate was one too high
  }
}

DigitRecord FifteenDigits(std::int64_t n, int p) noexcept {
  std::uint64_t digits = static_cast<std::uint64_t>(n) / 1000;
  int count = 15;
  // Only the 16th digit decides; halves go away from zero.
  if ((static_cast<std::uint64_t>(n) / 100) % 10 >= 5) {
    ++digits;
    if (digits == kTenTo15) {
      digits = 1;
      count = 1;
      ++p;
    }
  }
  // At most 14 trailing zeros: strip them in halving steps.
  if (digits % 100000000 == 0) {
    digits /= 100000000;
    count -= 8;
  }
  if (digits % 10000 == 0) {
    digits /= 10000;
    count -= 4;
  }
  if (digits % 100 == 0) {
    digits /= 100;
    count -= 2;
  }
  if (digits % 10 == 0) {
    digits /= 10;
    count -= 1;
  }
  return {p, digits, count};
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the count decimal digits of value, leading zeros included.
void WriteDigits(std::uint64_t value, int count, char* out) noexcept {
  char* p = out + count;
  while (count >= 2) {
    const unsigned pair = static_cast<unsigned>(value % 100);
    value /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * pair, 2);
    count -= 2;
  }
  if (count == 1) *--p = static_cast<char>('0' + value % 10);
}

int DecimalLength(unsigned value) noexcept {
  int length = 1;
  while (value >= 10) {
    value /= 10;
    ++length;
  }
  return length;
}

std::size_t Layout(bool negative, const DigitRecord& record, char separator, char* out) noexcept {
  char digits[16];
  WriteDigits(record.digits, record.count, digits);
  const int count = record.count;
  const int p = record.point;
  char* o = out;
  if (negative) *o++ = '-';
  if (p > 15 || p < -3) {
    *o++ = digits[0];
    if (count > 1) {
      *o++ = separator;
      std::memcpy(o, digits + 1, count - 1);
      o += count - 1;
    }
    *o++ = 'E';
    int q = p - 1;
    if (q < 0) {
      *o++ = '-';
      q = -q;
    }
    const int length = DecimalLength(static_cast<unsigned>(q));
    WriteDigits(static_cast<unsigned>(q), length, o);
    o += length;
  } else if (p <= 0) {
    *o++ = '0';
    *o++ = separator;
    std::memset(o, '0', -p);
    o += -p;
    std::memcpy(o, digits, count);
    o += count;
  } else {
    const int whole = p < count ? p : count;
    std::memcpy(o, digits, whole);
    o += whole;
    if (p > count) {
      std::memset(o, '0', p - count);
      o += p - count;
    } else if (count > p) {
      *o++ = separator;
      std::memcpy(o, digits + p, count - p);
      o += count - p;
    }
  }
  return static_cast<std::size_t>(o - out);
}

std::size_t WriteWord(const char* word, char* out) noexcept {
  std::memcpy(out, word, 3);
  return 3;
}

}  // namespace

std::size_t FormatGeneral(long double x, char separator, char* out) noexcept {
  const ExtendedBits bits = ToBits(x);
  const unsigned field = bits.signExponent & 0x7FFFu;
  if (field == 0) {
    out[0] = '0';
    return 1;
  }
  if (field == 0x7FFF) return WriteWord((bits.significand >> 48) == 0x8000 ? "INF" : "NAN", out);
  if ((bits.significand >> 63) == 0) return WriteWord("NAN", out);

  std::int64_t n;
  int p;
  EighteenDigits(detail::SoftFromBits(bits), n, p);
  return Layout((bits.signExponent & 0x8000u) != 0, FifteenDigits(n, p), separator, out);
}

std::string FloatToGeneralText(long double x, char separator) {
  char buffer[64];
  return std::string(buffer, FormatGeneral(x, separator, buffer));
}

std::string FloatToGeneralText(long double x) { return FloatToGeneralText(x, DecimalSeparator()); }

}  // namespace numtext
