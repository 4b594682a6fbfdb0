#include "numtext/scale.h"

#include <stdexcept>

#include "raise.h"
#include "rounding.h"

namespace numtext {
namespace {

// The x87's default NaN, its answer to an operand it refuses.
constexpr Extended kIndefinite{std::uint64_t{3} << 62, 0xFFFF};

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int n) {
  if (n > kMaxScaleMagnitude || n < -kMaxScaleMagnitude)
    detail::Raise(std::out_of_range("ScaleByPowerOfTen: power of ten out of range"));
  if (n == 0) return x;
  const bool leadingBit = (x.significand >> 63) != 0;
  if (x.exponentField() == 0x7FFF) {
    if (!leadingBit) return kIndefinite;
    // Infinity stays itself; a NaN comes back quiet.
    const bool infinity = (x.significand << 1) == 0;
    return infinity ? x : Extended{x.significand | std::uint64_t{1} << 62, x.signExponent};
  }
  if (x.exponentField() != 0 && !leadingBit) return kIndefinite;
  detail::SoftExtended value;
  if (!detail::SoftFromFinite(x, value)) return x;  // zero keeps its sign
  return detail::ScaleRounded(value, x.negative(), n);
}

}  // namespace numtext
