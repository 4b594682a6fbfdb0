/*
 * Scales by a power of ten in up to three table steps. The public entry checks the range and opens
 * the x87 session; the inner routine relies on both.
 */
#include "numtext/scale.h"

#include <stdexcept>

#include "numtext/extended.h"
#include "numtext/powers_of_ten.h"
#include "numtext/x87_session.h"

namespace numtext {
namespace {

template <std::size_t N>
constexpr auto ToValues(const ExtendedBits (&bits)[N]) {
  struct Table {
    long double value[N];
  } table{};
  for (std::size_t i = 0; i < N; ++i) table.value[i] = FromBits(bits[i]);
  return table;
}

constexpr auto kLow = ToValues(detail::kPowersLow);
constexpr auto kMid = ToValues(detail::kPowersMid);
constexpr auto kHigh = ToValues(detail::kPowersHigh);

}  // namespace

namespace detail {

long double ScaleInSession(long double x, int n) noexcept {
  if (n == 0) return x;
  const PowerSteps steps = StepsOf(n);
  if (n > 0) {
    if (steps.low != 0) x *= kLow.value[steps.low];
    if (steps.mid != 0) x *= kMid.value[steps.mid];
    if (steps.high != 0) x *= kHigh.value[steps.high];
  } else {
    // Dividing by the positive power matters: negative powers of ten have no exact binary form, so
    // multiplying by a rounded one would add an error and could change digits.
    if (steps.low != 0) x /= kLow.value[steps.low];
    if (steps.mid != 0) x /= kMid.value[steps.mid];
    if (steps.high != 0) x /= kHigh.value[steps.high];
  }
  return x;
}

}  // namespace detail

long double ScaleByPowerOfTen(long double x, int n) {
  // ScaleInSession has no check of its own, so n is refused here before it selects table entries.
  if (n > kMaxScaleMagnitude || n < -kMaxScaleMagnitude)
    throw std::out_of_range("ScaleByPowerOfTen: power of ten out of range");
  detail::X87Session session;
  detail::Pin(x);
  long double result = detail::ScaleInSession(x, n);
  detail::Pin(result);
  return result;
}

}  // namespace numtext
