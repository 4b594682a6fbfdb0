// The encoding's fields, its kind by name, and its neighbours.
#include <cstdint>
#include <iterator>

#include "numtext/extended.h"

namespace numtext {
namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
// Set in a quiet NaN, clear in a signalling one.
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

constexpr const char* kKindNames[] = {
    "zero",     "denormal",        "pseudo-denormal", "normal",        "unnormal",  "pseudo-zero",
    "infinity", "pseudo-infinity", "quiet NaN",       "signaling NaN", "pseudo-NaN",
};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(EncodingKind::kPseudoNaN) + 1);

EncodingKind KindOf(Extended x) noexcept {
  const bool leading = (x.significand & kLeadingBit) != 0;
  switch (Classify(x)) {
    case ExtendedClass::kZero:
      return EncodingKind::kZero;
    case ExtendedClass::kDenormal:
      return leading ? EncodingKind::kPseudoDenormal : EncodingKind::kDenormal;
    case ExtendedClass::kNormal:
      return EncodingKind::kNormal;
    case ExtendedClass::kInfinity:
      return EncodingKind::kInfinity;
    case ExtendedClass::kNaN:
      return (x.significand & kQuietBit) != 0 ? EncodingKind::kQuietNaN : EncodingKind::kSignalingNaN;
    case ExtendedClass::kUnnormal:
      break;
  }
  if (x.exponentField() == kExponentFieldMax) {
    return x.significand == 0 ? EncodingKind::kPseudoInfinity : EncodingKind::kPseudoNaN;
  }
  return x.significand == 0 ? EncodingKind::kPseudoZero : EncodingKind::kUnnormal;
}

// The neighbours count in the encoding's own integer steps: the significand
// runs through its 2^63 values at each exponent and then carries into the
// field. Zero and the denormals share field 0 and the step of the smallest
// normal (2^-16445), so the count runs on from the largest denormal into
// field 1; the largest finite value steps up into infinity, {2^63, 32767}.
// x here is zero, a denormal or a normal, leading bit set as a normal's.

// The same sign, one step further from zero.
Extended StepAwayFromZero(Extended x) noexcept {
  unsigned field = x.exponentField();
  std::uint64_t significand = x.significand + 1;
  if (field == 0) {
    // Field 0 with the leading bit set would be a pseudo-denormal; the value
    // 2^-16382 is written with field 1.
    if (significand == kLeadingBit) field = 1;
  } else if (significand == 0) {
    significand = kLeadingBit;
    ++field;
  }
  return Extended::FromParts(x.negative(), field, significand);
}

// The same sign, one step nearer zero; x is not zero. The smallest denormal
// steps to the zero of its own sign.
Extended StepTowardZero(Extended x) noexcept {
  unsigned field = x.exponentField();
  std::uint64_t significand = x.significand;
  if (field != 0 && significand == kLeadingBit) {
    --field;
    significand = field == 0 ? kLeadingBit - 1 : ~std::uint64_t{0};
  } else {
    --significand;
  }
  return Extended::FromParts(x.negative(), field, significand);
}

enum class Direction { kBelow, kAbove };

Extended Next(Extended x, Direction direction) noexcept {
  const bool below = direction == Direction::kBelow;
  switch (KindOf(x)) {
    case EncodingKind::kZero:
      return Extended::FromParts(below, 0, 1);
    case EncodingKind::kPseudoDenormal:
      // It weighs what the same significand in field 1 weighs.
      x = Extended::FromParts(x.negative(), 1, x.significand);
      break;
    case EncodingKind::kDenormal:
    case EncodingKind::kNormal:
      break;
    case EncodingKind::kInfinity:
      // Toward zero, the largest finite value; away from it, infinity again.
      if (x.negative() == below) return x;
      return Extended::FromParts(x.negative(), kMaxFiniteExponentField, ~std::uint64_t{0});
    default:
      return x;
  }
  return x.negative() == below ? StepAwayFromZero(x) : StepTowardZero(x);
}

}  // namespace

const char* EncodingKindName(EncodingKind kind) noexcept { return kKindNames[static_cast<std::size_t>(kind)]; }

ExtendedFields FieldsOf(Extended x) noexcept {
  const int field = static_cast<int>(x.exponentField());
  return {x.negative(), (field == 0 ? 1 : field) - kExponentBias, x.significand, KindOf(x)};
}

Extended NextBelow(Extended x) noexcept { return Next(x, Direction::kBelow); }
Extended NextAbove(Extended x) noexcept { return Next(x, Direction::kAbove); }

}  // namespace numtext
