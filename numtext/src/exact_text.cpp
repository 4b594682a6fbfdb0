// The exact value, in four steps:
//   1. Decode: a finite x is s * 2^e; with the trailing zero bits of s taken
//      out, odd * 2^m.
//   2. m >= 0 makes an integer, odd * 2^m. m < 0 makes odd * 5^-m / 10^-m:
//      the digits of the integer odd * 5^-m with the point -m places from
//      their end, the last of them a 5 (odd times odd, a multiple of five).
//   3. That integer is built in base-10^18 limbs, which print directly: exact
//      passes by the small leftover factors first, then passes by 5^25 or
//      2^22 that leave the carries pending, then one pass that settles them.
//      Nearly all the time goes to the passes: about 200 us for the smallest
//      denormal, 100 us for the largest finite value (x86-64, measured).
//   4. The sign, the digits, the point and the zeros after it.
#include "numtext/exact_text.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "numtext/general_text.h"
#include "soft_extended.h"

namespace numtext {
namespace {

constexpr std::uint64_t kHalfBase = 1000000000;         // 10^9
constexpr std::uint64_t kBase = kHalfBase * kHalfBase;  // 10^18, eighteen digits a limb
constexpr std::uint64_t kFiveTo18 = 3814697265625;      // 5^18, with 2^18 the factors of 10^18
constexpr unsigned kDigitsPerLimb = 18;

// The last bit of a field-0 significand weighs 2^kLowestExponent.
constexpr int kLowestExponent = 1 - detail::kFieldToExponent;
static_assert(kMaxExactTextLength == 3 + static_cast<std::size_t>(-kLowestExponent));

// Upper bounds on the integers of step 2, by 302/1000 > log10(2) and
// 699/1000 > log10(5): below 2^64 * 5^16445 (11,514 digits) after the point,
// below 2^16384 (4,933 digits) for an integer.
constexpr unsigned kMaxFractionDigits = (64 * 302 + -kLowestExponent * 699) / 1000 + 1;
constexpr unsigned kMaxIntegerDigits = 16384 * 302 / 1000 + 1;
static_assert(kMaxIntegerDigits <= kMaxFractionDigits);
static_assert(1 + kMaxIntegerDigits <= kMaxExactTextLength);
// Every number on the way is at most the final one, and a nonzero limb i
// means at least 10^(18i): the final digits bound the limbs at every pass.
constexpr std::size_t kMaxLimbs = (kMaxFractionDigits + kDigitsPerLimb - 1) / kDigitsPerLimb;

// A number being built: limbs lowest first, no zero limb on top. Between
// the passes with pending carries a limb may exceed 10^18 (up to the pass's
// kMaxLimb): the number is still the sum of limb[i] * 10^(18i), only not in
// digits yet.
struct Limbs {
  std::uint64_t limb[kMaxLimbs];
  std::size_t count;
};

void Push(Limbs& n, std::uint64_t top) noexcept {
  assert(n.count < kMaxLimbs);
  n.limb[n.count++] = top;
}

// limbs * factor, exactly, for settled limbs (each below 10^18) and a factor
// up to 2^34; they stay settled. Each limb is multiplied in its two 9-digit
// halves, so that no product passes 10^9 * 2^34 < 2^64. Only for the few
// passes on the leftover factors, on a number of one or two limbs.
constexpr std::uint64_t kMaxSmallFactor = std::uint64_t{1} << 34;
void TimesSmall(Limbs& n, std::uint64_t factor) noexcept {
  assert(factor <= kMaxSmallFactor);
  std::uint64_t carry = 0;  // at most factor + 1
  for (std::size_t i = 0; i < n.count; ++i) {
    assert(n.limb[i] < kBase);
    const std::uint64_t low = (n.limb[i] % kHalfBase) * factor;
    const std::uint64_t high = (n.limb[i] / kHalfBase) * factor + low / kHalfBase;
    std::uint64_t sum = (high % kHalfBase) * kHalfBase + low % kHalfBase + carry;
    carry = high / kHalfBase;
    if (sum >= kBase) {
      sum -= kBase;
      ++carry;
    }
    n.limb[i] = sum;
  }
  if (carry != 0) Push(n, carry);
}

// The passes with pending carries: a Step multiplies by Step::kBase to the
// Step::kExponent, splitting each product a * factor into High(a) * 10^18 +
// Low(a). A new limb is the low part of its own product and the high part of
// the one below, handed on in a register: no arithmetic runs from one limb
// to the next, so the steps overlap. Reading the old limb below again, top
// down, so that compilers could vectorise, took 1.3 to 1.5 times as long
// (measured): each product was split twice.
template <typename Step>
void TimesStep(Limbs& n) noexcept {
  std::uint64_t below = 0;
  for (std::size_t i = 0; i < n.count; ++i) {
    const std::uint64_t a = n.limb[i];
    n.limb[i] = Step::Low(a) + below;
    below = Step::High(a);
  }
  if (below != 0) Push(n, below);
}

// Whether a pass keeps each limb at most Step::kMaxLimb, so that the next
// pass may take it. High(a) is floor(a * factor / 10^18), which grows with a.
template <typename Step>
constexpr bool KeepsLimbsInRange() {
  return Step::kLowMax < kBase && Step::kMaxLimb - Step::kLowMax >= Step::High(Step::kMaxLimb);
}

// By 5^25 with no division: as 10^18 = 2^18 * 5^18,
//   a * 5^25 = 10^18 * floor(a * 5^7 / 2^18) + 5^18 * (a * 5^7 mod 2^18),
// with a * 5^7 taken in two parts so that nothing passes 64 bits. 5^25 is
// the largest power of five whose passes keep the limbs within 64 bits.
// These passes are nearly all the time of a long fraction (657 for the
// smallest denormal); the same passes by 5^12 on base-10^9 limbs of 32 bits,
// vectorised, took four times as long (790 against 200 us, measured).
struct FiveStep {
  static constexpr std::uint64_t kBase = 5;
  static constexpr unsigned kExponent = 25;
  static constexpr unsigned kSmallExponent = 14;  // 5^14 < 2^34
  static constexpr std::uint64_t kMaxLimb = ~std::uint64_t{0};
  static constexpr std::uint64_t kFiveTo7 = 78125;
  static constexpr std::uint64_t kLow18Bits = (std::uint64_t{1} << 18) - 1;
  static constexpr std::uint64_t kLowMax = kLow18Bits * kFiveTo18;
  static constexpr std::uint64_t High(std::uint64_t a) noexcept {
    return (a >> 18) * kFiveTo7 + (((a & kLow18Bits) * kFiveTo7) >> 18);
  }
  static constexpr std::uint64_t Low(std::uint64_t a) noexcept {
    return (((a & kLow18Bits) * kFiveTo7) & kLow18Bits) * kFiveTo18;
  }
};
static_assert(KeepsLimbsInRange<FiveStep>());

// By 2^22, for limbs below 2^60: as a * 2^4 fits 64 bits,
//   a * 2^22 = 10^18 * floor(a * 2^4 / 5^18) + 2^18 * (a * 2^4 mod 5^18),
// one division by the constant 5^18, which compilers make a multiplication.
// A larger step takes more divisions: by 2^40 in two (a = h * 5^18 + l,
// then l * 2^22 below 2^64), it took as long (110 against 104 us, measured).
struct TwoStep {
  static constexpr std::uint64_t kBase = 2;
  static constexpr unsigned kExponent = 22;
  static constexpr unsigned kSmallExponent = 22;
  static constexpr std::uint64_t kMaxLimb = (std::uint64_t{1} << 60) - 1;
  static constexpr std::uint64_t kLowMax = (kFiveTo18 - 1) << 18;
  static constexpr std::uint64_t High(std::uint64_t a) noexcept { return (a << 4) / kFiveTo18; }
  static constexpr std::uint64_t Low(std::uint64_t a) noexcept { return (a << 4) % kFiveTo18 << 18; }
};
static_assert(KeepsLimbsInRange<TwoStep>() && kBase - 1 <= TwoStep::kMaxLimb);

// Brings every limb below 10^18. Pending limbs stay below 6.5 * 10^18 (by
// 5^25: 10^18 + 5.5 * 10^18), so a carry is at most 6 and one pass from the
// bottom settles them all.
void Settle(Limbs& n) noexcept {
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < n.count; ++i) {
    const std::uint64_t sum = n.limb[i] + carry;
    n.limb[i] = sum % kBase;
    carry = sum / kBase;
  }
  if (carry != 0) Push(n, carry);
}

// n * Step::kBase^exponent, settled. What is left of the exponent below a
// whole step goes first, by exact passes of at most Step::kSmallExponent.
template <typename Step>
void TimesPower(Limbs& n, unsigned exponent) noexcept {
  constexpr std::uint64_t kSmallFactor = [] {
    std::uint64_t factor = 1;
    for (unsigned i = 0; i < Step::kSmallExponent; ++i) factor *= Step::kBase;
    return factor;
  }();
  static_assert(kSmallFactor <= kMaxSmallFactor);
  unsigned left = exponent % Step::kExponent;
  for (; left >= Step::kSmallExponent; left -= Step::kSmallExponent) TimesSmall(n, kSmallFactor);
  std::uint64_t leftover = 1;
  for (; left != 0; --left) leftover *= Step::kBase;
  TimesSmall(n, leftover);
  for (unsigned steps = exponent / Step::kExponent; steps != 0; --steps) TimesStep<Step>(n);
  Settle(n);
}

unsigned DecimalLength(std::uint64_t value) noexcept {
  unsigned length = 1;
  for (; value >= 10; value /= 10) ++length;
  return length;
}

// |x| as digits / 10^fractionDigits, the digits in settled limbs.
struct Expansion {
  Limbs digits;
  unsigned fractionDigits;
  unsigned digitCount;
  bool negative;
};

// For an x that has a value (HasExactValue).
void Expand(Extended x, Expansion& out) noexcept {
  out.negative = x.negative();
  out.fractionDigits = 0;
  Limbs& n = out.digits;
  std::uint64_t s = x.significand;
  int m = 0;
  if (s != 0) {
    const int trailing = std::countr_zero(s);
    s >>= trailing;
    const unsigned field = x.exponentField();
    m = static_cast<int>(field != 0 ? field : 1) - detail::kFieldToExponent + trailing;
  }
  n.count = 0;
  for (; s != 0; s /= kBase) Push(n, s % kBase);
  if (n.count == 0) Push(n, 0);  // zero, of either sign
  if (m >= 0) {
    TimesPower<TwoStep>(n, static_cast<unsigned>(m));
  } else {
    out.fractionDigits = static_cast<unsigned>(-m);
    TimesPower<FiveStep>(n, out.fractionDigits);
  }
  out.digitCount = kDigitsPerLimb * static_cast<unsigned>(n.count - 1) + DecimalLength(n.limb[n.count - 1]);
}

std::size_t TextLength(const Expansion& e) noexcept {
  const std::size_t sign = e.negative ? 1 : 0;
  if (e.fractionDigits == 0) return sign + e.digitCount;
  if (e.digitCount <= e.fractionDigits) return sign + 2 + e.fractionDigits;  // "0." and zeros
  return sign + e.digitCount + 1;
}

// Nine digits of a value below 10^9, leading zeros included. The digits
// take 3% of the time of the longest texts (measured); the passes the rest.
void WriteNineDigits(std::uint64_t value, char* out) noexcept {
  for (int i = 8; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

// The digits with no leading zero; returns their end.
char* WriteDigits(const Limbs& n, char* out) noexcept {
  std::uint64_t top = n.limb[n.count - 1];
  char* end = out + DecimalLength(top);
  for (char* p = end; p != out; top /= 10) *--p = static_cast<char>('0' + top % 10);
  for (std::size_t i = n.count - 1; i-- > 0; end += kDigitsPerLimb) {
    WriteNineDigits(n.limb[i] / kHalfBase, end);
    WriteNineDigits(n.limb[i] % kHalfBase, end + 9);
  }
  return end;
}

std::size_t WriteText(const Expansion& e, char separator, char* out) noexcept {
  char* p = out;
  if (e.negative) *p++ = '-';
  if (e.fractionDigits == 0) return static_cast<std::size_t>(WriteDigits(e.digits, p) - out);
  if (e.digitCount <= e.fractionDigits) {
    const std::size_t zeros = e.fractionDigits - e.digitCount;
    p[0] = '0';
    p[1] = separator;
    std::memset(p + 2, '0', zeros);
    return static_cast<std::size_t>(WriteDigits(e.digits, p + 2 + zeros) - out);
  }
  // An integer part: fewer than 20 digits, moved one place up for the point.
  char* const end = WriteDigits(e.digits, p + 1);
  const std::size_t integerDigits = e.digitCount - e.fractionDigits;
  std::memmove(p, p + 1, integerDigits);
  p[integerDigits] = separator;
  return static_cast<std::size_t>(end - out);
}

// Zero, normals, denormals and pseudo-denormals; not infinity, NaNs or
// unnormals.
bool HasExactValue(Extended x) noexcept {
  const ExtendedClass kind = Classify(x);
  return kind == ExtendedClass::kZero || kind == ExtendedClass::kDenormal || kind == ExtendedClass::kNormal;
}

}  // namespace

std::size_t FormatExact(Extended x, char separator, char* out) noexcept {
  if (!HasExactValue(x)) {
    static_assert(kMaxGeneralTextLength <= kMaxExactTextLength);
    return FormatGeneral(x, separator, out);
  }
  Expansion e;
  Expand(x, e);
  return WriteText(e, separator, out);
}

std::string FloatToExactText(Extended x, char separator) {
  if (!HasExactValue(x)) return FloatToGeneralText(x, separator).str();
  Expansion e;
  Expand(x, e);
  std::string text(TextLength(e), '\0');
  const std::size_t length = WriteText(e, separator, text.data());
  assert(length == text.size());
  static_cast<void>(length);
  return text;
}

}  // namespace numtext
