#pragma once
// The powers of ten the scaling multiplies or divides by, each the extended
// value nearest to the exact power.
#include "numtext/extended.h"

namespace numtext::detail {

#include "powers_of_ten_table.inc"

// Ten to the power |n| as the three table factors the scaling applies, in
// this order; an index of 0 stands for a factor of 1, which is skipped.
struct PowerSteps {
  unsigned low;   // kPowersLow: 10^(|n| mod 32)
  unsigned mid;   // kPowersMid: 10^(32 * ((|n| div 32) mod 16))
  unsigned high;  // kPowersHigh: 10^(512 * (|n| div 512))
};

constexpr PowerSteps StepsOf(int n) noexcept {
  const unsigned a = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  return {a % 32, (a / 32) % 16, a / 512};
}

}  // namespace numtext::detail
