#include "numtext/scale.h"

#include <iterator>
#include <stdexcept>

#include "powers_of_ten.h"
#include "raise.h"
#include "rounding.h"

namespace numtext {
namespace {

// The x87's default NaN, its answer to an operand it refuses.
constexpr Extended kIndefinite = Extended::FromParts(true, kExponentFieldMax, std::uint64_t{3} << 62);

// The three tables reach 10^(512 * 9 + 32 * 15 + 31), one below the next
// step of the high table.
static_assert(kMaxScaleMagnitude == 512 * static_cast<int>(std::size(detail::kPowersHigh)) - 1);
static_assert(std::size(detail::kPowersLow) == 32 && std::size(detail::kPowersMid) == 16);

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int n) {
  if (n > kMaxScaleMagnitude || n < -kMaxScaleMagnitude)
    detail::Raise(std::out_of_range("ScaleByPowerOfTen: power of ten out of range"));
  if (n == 0) return x;
  switch (Classify(x)) {
    case ExtendedClass::kUnnormal:
      return kIndefinite;
    case ExtendedClass::kZero:  // keeps its sign
    case ExtendedClass::kInfinity:
      return x;
    case ExtendedClass::kNaN:  // comes back quiet
      return {x.significand | std::uint64_t{1} << 62, x.signExponent};
    case ExtendedClass::kDenormal:
    case ExtendedClass::kNormal:
      break;
  }
  detail::SoftExtended value;
  detail::SoftFromFinite(x, value);
  return detail::ScaleRounded(value, x.negative(), n);
}

}  // namespace numtext
