/*
 * Computes correctly rounded extended results with whole numbers only. Texts and operands become a
 * fraction of two BigUnsigned values and a power of two, and RoundExactly turns that into 64
 * significant bits with a single rounding. The arithmetic functions first pass their operands
 * through Decode, which refuses encodings with no usable value, and settle infinities before any
 * fraction is built. ScaleMagnitudeExactly shares the big-integer division but reports the
 * fraction instead of rounding it. The big-integer code relies throughout on the top limb being
 * nonzero, so whatever may leave a zero there must trim it.
 */
#include "exact_extended.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <stdexcept>
#include <string>

namespace vexotest {

// Zero pushes no limb at all, which is the form IsZero and the comparisons expect.
BigUnsigned::BigUnsigned(std::uint64_t value) {
  for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

long BigUnsigned::BitLength() const noexcept {
  if (limbs_.empty()) return 0;
  // Counts right only because the top limb is nonzero: limbs {0, 1} give 64 - 31 = 33 bits.
  return 32 * static_cast<long>(limbs_.size()) - std::countl_zero(limbs_.back());
}

// The addend enters as the first carry, so zero times anything plus 7 becomes the single limb 7. A
// limb product plus a 32-bit carry stays below 2^64, and a factor of 0 leaves zero limbs that Trim
// removes.
BigUnsigned& BigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    carry += std::uint64_t{limb} * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
  return *this;
}

namespace {

// Times ten to the exponent, nine digits at a time.
void MultiplyStepwise(BigUnsigned& value, unsigned exponent) {
  constexpr unsigned kStep = 9;  // 10^9 fits 32 bits
  for (; exponent >= kStep; exponent -= kStep) value.MultiplyAdd(1000000000u, 0);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 10;
  value.MultiplyAdd(rest, 0);
}

// Ten to the 512 j and to the 32 i, made once: rebuilding a power of
// thousands of digits nine digits at a time for every number read would
// cost most of the tests' time under the sanitizers.
struct PowerTables {
  static constexpr unsigned kHighCount = 20;  // up to 10^(512 * 19)
  std::vector<BigUnsigned> high, mid;

  // mid[i] holds 10^(32 i) and high[j] holds 10^(512 j). The step in the loop header also runs
  // after the sixteenth push, which is why power has reached 10^512 when the first loop ends.
  PowerTables() {
    BigUnsigned power(1);
    for (unsigned i = 0; i < 16; ++i, MultiplyStepwise(power, 32)) mid.push_back(power);
    const BigUnsigned step = power;  // 10^512
    power = BigUnsigned(1);
    for (unsigned j = 0; j < kHighCount; ++j, power = power * step) high.push_back(power);
  }
};

}  // namespace

// Splits the exponent into table steps and a rest below 32: 5000 = 512 * 9 + 32 * 12 + 8, so it
// takes high[9], mid[12] and a final factor of 10^8. The loop first brings exponents of 10240 and
// more down by 9728 at a time, so that the index into high stays in range.
BigUnsigned& BigUnsigned::MultiplyByPowerOfTen(unsigned exponent) {
  static const PowerTables tables;
  while (exponent >= 512 * PowerTables::kHighCount) {
    *this = *this * tables.high.back();
    exponent -= 512 * (PowerTables::kHighCount - 1);
  }
  if (exponent >= 512) *this = *this * tables.high[exponent / 512];
  if ((exponent / 32) % 16 != 0) *this = *this * tables.mid[(exponent / 32) % 16];
  MultiplyStepwise(*this, exponent % 32);
  return *this;
}

BigUnsigned& BigUnsigned::ShiftLeft(unsigned long bits) {
  // Zero must return here, since the limbs inserted below would give it a zero limb on top.
  if (limbs_.empty()) return *this;
  const unsigned long whole = bits / 32;
  const unsigned part = static_cast<unsigned>(bits % 32);
  // A whole-limb shift has to skip this loop: shifting a 32-bit limb right by 32 - 0 is undefined.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0u);
  return *this;
}

BigUnsigned& BigUnsigned::operator+=(const BigUnsigned& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0u);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    carry += std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0u);
    limbs_[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

BigUnsigned& BigUnsigned::operator-=(const BigUnsigned& other) {
  assert(*this >= other);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    // Worked in 64 signed bits so that a shortfall shows as a negative number: 0 - 1 gives -1,
    // which is stored as 2^32 - 1 with a borrow of 1 from the next limb.
    std::int64_t difference = std::int64_t{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0u) - borrow;
    borrow = difference < 0 ? 1 : 0;
    limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  Trim();
  return *this;
}

// Long multiplication, one row for each limb of a. The carry cannot overflow, as (2^32 - 1)^2 + 2
// * (2^32 - 1) is exactly 2^64 - 1, and the last carry of a row lands in a limb no earlier row has
// touched. The product is built apart from the operands, so a caller may assign it back to one of
// them.
BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
  BigUnsigned product;
  if (a.IsZero() || b.IsZero()) return product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0u);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j];
      product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.Trim();
  return product;
}

std::uint64_t BigUnsigned::DivideKeepingRemainder(const BigUnsigned& divisor) {
  assert(!divisor.IsZero());
  // With both cut to the divisor's leading 64 bits, top / (leadingDivisor +
  // 1) is never above the quotient and at most a few below it; subtracting
  // the divisor a few times more settles it.
  const long cut = std::max(divisor.BitLength() - 64, 0L);
  const std::uint64_t leadingDivisor = divisor.Window64(cut);
  const unsigned __int128 top =
      static_cast<unsigned __int128>(Window64(cut + 64)) << 64 | Window64(cut);
  // Holds whenever the quotient is below 2^64, as the dividend then has at most 64 bits more than
  // the divisor. A longer dividend would lose its top bits in the two windows.
  assert(BitLength() - cut <= 128);
  std::uint64_t quotient;
  if (cut == 0) {
    quotient = static_cast<std::uint64_t>(top / leadingDivisor);
  } else if (leadingDivisor == ~std::uint64_t{0}) {
    // Adding 1 to an all-ones divisor would wrap to 0; dividing by 2^64 is the same as taking the
    // upper half.
    quotient = static_cast<std::uint64_t>(top >> 64);
  } else {
    quotient = static_cast<std::uint64_t>(top / (leadingDivisor + 1));
  }
  *this -= divisor * BigUnsigned(quotient);
  while (*this >= divisor) {
    *this -= divisor;
    ++quotient;
  }
  return quotient;
}

std::uint64_t BigUnsigned::Window64(long from) const noexcept {
  // A window that starts below bit 0 is filled with zeros from underneath. From -64 down it holds
  // no bits of the number, and the shift would be undefined.
  if (from < 0) return from <= -64 ? 0 : Window64(0) << -from;
  const auto limb = [this](std::size_t i) -> std::uint64_t { return i < limbs_.size() ? limbs_[i] : 0u; };
  const std::size_t first = static_cast<std::size_t>(from / 32);
  const unsigned offset = static_cast<unsigned>(from % 32);
  // Three limbs are enough, since an offset of up to 31 plus 64 bits reaches 95 bits at most.
  const unsigned __int128 bits = static_cast<unsigned __int128>(limb(first + 2)) << 64 |
                                 limb(first + 1) << 32 | limb(first);
  return static_cast<std::uint64_t>(bits >> offset);
}

std::strong_ordering BigUnsigned::CompareShifted(const BigUnsigned& a, long aShift, const BigUnsigned& b,
                                                 long bShift) noexcept {
  const long aLength = a.BitLength() + aShift, bLength = b.BitLength() + bShift;
  // Zero is settled before the lengths, because a shifted zero would still seem to have a length.
  // Otherwise equal lengths line up the top bits: 3 * 2^4 and 48 * 2^0 both have 6 bits, and their
  // first windows match.
  if (a.IsZero() || b.IsZero()) return !a.IsZero() <=> !b.IsZero();
  if (aLength != bLength) return aLength <=> bLength;
  // 64 bits at a time from the top, down past the lower of the two ends.
  for (long from = aLength - 64; from > std::min(aShift, bShift) - 64; from -= 64) {
    const std::uint64_t x = a.Window64(from - aShift), y = b.Window64(from - bShift);
    if (x != y) return x <=> y;
  }
  return std::strong_ordering::equal;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) noexcept {
  // More limbs means a larger number only because neither side has a zero limb on top.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

void BigUnsigned::Trim() noexcept {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

namespace {

constexpr long kBias = 16383;
// A significand's last bit weighs 2^(field - kFieldToLastPlace); field 0
// weighs as field 1.
constexpr long kFieldToLastPlace = kBias + 63;
// The two ends of the range are 1 - 16446 = -16445, the weight of the smallest denormal, and 32766
// - 16446 = 16320, the last place of the largest finite values.
constexpr long kLowestLastPlace = 1 - kFieldToLastPlace;
constexpr long kHighestLastPlace = 0x7FFE - kFieldToLastPlace;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// A finite value as significand * 2^exponent, or infinity.
struct Decoded {
  bool negative;
  bool infinite;
  std::uint64_t significand;
  long exponent;

  bool IsZero() const noexcept { return !infinite && significand == 0; }
};

// Field 0 is accepted with or without the leading bit and read as field 1, so pseudo-denormals
// keep their value. One has field 16383 and significand 2^63, which gives the exponent 16383 -
// 16446 = -63.
Decoded Decode(numtext::Extended x) {
  const unsigned field = x.exponentField();
  const bool leadingBit = (x.significand & kTopBit) != 0;
  if (field == 0x7FFF) {
    if (x.significand != kTopBit) throw std::invalid_argument("a NaN, pseudo-NaN or pseudo-infinity");
    return {x.negative(), true, 0, 0};
  }
  if (field != 0 && !leadingBit) throw std::invalid_argument("an unnormal");
  return {x.negative(), false, x.significand, static_cast<long>(std::max(field, 1u)) - kFieldToLastPlace};
}

numtext::Extended Zero(bool negative) { return numtext::Extended::FromParts(negative, 0, 0); }
numtext::Extended Infinity(bool negative) { return numtext::Extended::FromParts(negative, 0x7FFF, kTopBit); }

}  // namespace

// Finds the place of the last kept bit, scales the fraction so that the quotient counts units of
// that place, and rounds by the remainder. For 1/10, top is -4 and lastPlace -67; 2^67 / 10 leaves
// remainder 8, twice that exceeds 10, and the significand rounds up to 0xCCCCCCCCCCCCCCCD with
// field -67 + 16446 = 0x3FFB.
numtext::Extended RoundExactly(bool negative, BigUnsigned numerator, BigUnsigned denominator, long exponent) {
  if (denominator.IsZero()) throw std::invalid_argument("a zero denominator");
  if (numerator.IsZero()) return Zero(negative);
  // 2^top <= numerator / denominator < 2^(top + 1).
  long top = numerator.BitLength() - denominator.BitLength();
  // The bit lengths alone can be one too high: 1/10 starts at 1 - 4 = -3, but 8 is less than 10,
  // so top becomes -4.
  if (BigUnsigned::CompareShifted(numerator, std::max(-top, 0L), denominator, std::max(top, 0L)) < 0) --top;
  // The place of the last kept bit: 64 significant bits, or the denormals'.
  long lastPlace = std::max(top + exponent - 63, kLowestLastPlace);
  const long shift = exponent - lastPlace;
  // Only one side is shifted left, so no bit is lost. Since lastPlace is at least top + exponent -
  // 63, the quotient stays below 2^64, as the division requires.
  if (shift >= 0) {
    numerator.ShiftLeft(static_cast<unsigned long>(shift));
  } else {
    denominator.ShiftLeft(static_cast<unsigned long>(-shift));
  }
  std::uint64_t significand = numerator.DivideKeepingRemainder(denominator);
  numerator.ShiftLeft(1);  // twice the remainder, against the denominator
  const std::strong_ordering versusHalf = numerator <=> denominator;
  const bool up = versusHalf > 0 || (versusHalf == 0 && (significand & 1) != 0);
  // Rounding up from all ones wraps to 0; the true 2^64 is written as 2^63 one place higher.
  if (up && ++significand == 0) {
    significand = kTopBit;
    ++lastPlace;
  }
  // The leading bit can be clear only at the lowest place. A denormal that rounds up to 2^63
  // passes on and gets field -16445 + 16446 = 1, the smallest normal.
  if ((significand & kTopBit) == 0) return numtext::Extended::FromParts(negative, 0, significand);
  // Tested after the carry, so a value that rounds up past the largest finite one also becomes
  // infinity.
  if (lastPlace > kHighestLastPlace) return Infinity(negative);
  return numtext::Extended::FromParts(negative, static_cast<unsigned>(lastPlace + kFieldToLastPlace), significand);
}

numtext::Extended Nearest(std::string_view text) {
  const auto invalid = [text] { return std::invalid_argument("not a decimal number: " + std::string(text)); };
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  BigUnsigned digits;
  long fractionDigits = 0, digitCount = 0;
  bool point = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      digits.MultiplyAdd(10, static_cast<std::uint32_t>(text[i] - '0'));
      ++digitCount;
      fractionDigits += point ? 1 : 0;
    } else {
      throw invalid();
    }
  }
  if (digitCount == 0) throw invalid();
  long exponent = 0;
  if (i < text.size()) {
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) throw invalid();
    for (; i < text.size(); ++i) {
      // The limit is tested before each digit is added, so the exponent ends at 1000000009 at most
      // and fits a 32-bit long.
      if (text[i] < '0' || text[i] > '9' || exponent > 100000000) throw invalid();
      exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  // The digits were read as one integer without the point: "12.5e3" is 125 with one fraction
  // digit, so the scale is 3 - 1 = 2. A negative scale goes to the denominator to keep both sides
  // whole.
  const long scale = exponent - fractionDigits;
  BigUnsigned denominator(1);
  if (scale >= 0) {
    digits.MultiplyByPowerOfTen(static_cast<unsigned>(scale));
  } else {
    denominator.MultiplyByPowerOfTen(static_cast<unsigned>(-scale));
  }
  return RoundExactly(negative, std::move(digits), std::move(denominator), 0);
}

numtext::Extended ExactProduct(numtext::Extended a, numtext::Extended b) {
  const Decoded x = Decode(a), y = Decode(b);
  const bool negative = x.negative != y.negative;
  if (x.infinite || y.infinite) {
    if (x.IsZero() || y.IsZero()) throw std::invalid_argument("zero times infinity");
    return Infinity(negative);
  }
  // The full product of up to 128 bits goes in unrounded, and a zero operand comes out as a zero
  // with the combined sign.
  return RoundExactly(negative, BigUnsigned(x.significand) * BigUnsigned(y.significand), BigUnsigned(1),
                      x.exponent + y.exponent);
}

numtext::Extended ExactQuotient(numtext::Extended a, numtext::Extended b) {
  const Decoded x = Decode(a), y = Decode(b);
  const bool negative = x.negative != y.negative;
  // Comes before the infinity cases, so infinity / 0 throws as well.
  if (y.IsZero()) throw std::invalid_argument("a division by zero");
  if (x.infinite && y.infinite) throw std::invalid_argument("infinity divided by infinity");
  if (x.infinite) return Infinity(negative);
  if (y.infinite) return Zero(negative);
  return RoundExactly(negative, BigUnsigned(x.significand), BigUnsigned(y.significand), x.exponent - y.exponent);
}

numtext::Extended ExactSum(numtext::Extended a, numtext::Extended b) {
  Decoded x = Decode(a), y = Decode(b);
  if (x.negative != y.negative) throw std::invalid_argument("a sum of operands of both signs");
  if (x.infinite || y.infinite) return Infinity(x.negative);
  if (y.IsZero()) return a;
  if (x.IsZero()) return b;
  // With the larger exponent in x, the gap is never negative and can be used as a shift.
  if (x.exponent < y.exponent) std::swap(x, y);
  BigUnsigned sum(x.significand);
  long gap = x.exponent - y.exponent;
  // A far smaller operand lies below 2^-128 of the larger one's last place;
  // any such amount rounds alike, so it stands in as a single low bit.
  BigUnsigned smaller(y.significand);
  if (gap > 192) {
    gap = 130;
    smaller = BigUnsigned(1);
  }
  // Puts both operands on the same unit: for 1 + 0.5 the exponents are -63 and -64, so 2^63 is
  // shifted by 1, and 2^64 + 2^63 at 2^-64 is 1.5.
  sum.ShiftLeft(static_cast<unsigned long>(gap));
  sum += smaller;
  return RoundExactly(x.negative, std::move(sum), BigUnsigned(1), x.exponent - gap);
}

// Works on the magnitude and ignores the sign. 1.25 with k = 1 is 12.5: integer part 12, a
// fraction equal to one half and not zero.
ScaledMagnitude ScaleMagnitudeExactly(numtext::Extended x, int k) {
  const Decoded value = Decode(x);
  if (value.infinite) throw std::invalid_argument("infinity");
  BigUnsigned numerator(value.significand), denominator(1);
  if (k >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<unsigned>(k));
  } else {
    denominator.MultiplyByPowerOfTen(static_cast<unsigned>(-k));
  }
  if (value.exponent >= 0) {
    numerator.ShiftLeft(static_cast<unsigned long>(value.exponent));
  } else {
    denominator.ShiftLeft(static_cast<unsigned long>(-value.exponent));
  }
  // Comparing with 2^64 denominators checks the size of the quotient before dividing, because the
  // division accepts only quotients below 2^64.
  BigUnsigned limit(1);
  limit.ShiftLeft(64);
  limit = limit * denominator;
  if (numerator >= limit) throw std::invalid_argument("an integer part of 2^64 or more");
  // Braced initializers run from left to right, so the division has already left its remainder in
  // numerator when IsZero reads it. The doubling below must come after that.
  ScaledMagnitude result{numerator.DivideKeepingRemainder(denominator), std::strong_ordering::equal,
                         numerator.IsZero()};
  numerator.ShiftLeft(1);
  result.fractionVersusHalf = numerator <=> denominator;
  return result;
}

}  // namespace vexotest
