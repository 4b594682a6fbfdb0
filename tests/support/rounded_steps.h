#pragma once
// The scaling's documented steps, generic in the arithmetic that rounds each
// one: the exact arithmetic here on any processor, the x87's own (x87.h)
// where there is one.
#include <cstdlib>

#include "exact_extended.h"
#include "numtext/extended.h"
#include "powers_of_ten.h"

namespace vexotest {

struct ExactArithmetic {
  static numtext::Extended Multiply(numtext::Extended a, numtext::Extended b) { return ExactProduct(a, b); }
  static numtext::Extended Divide(numtext::Extended a, numtext::Extended b) { return ExactQuotient(a, b); }
  static numtext::Extended Add(numtext::Extended a, numtext::Extended b) { return ExactSum(a, b); }
};

// x times (n > 0) or divided by (n < 0) ten to the |n|: with a = |n|, by
// 10^(a mod 32), then 10^(32 ((a div 32) mod 16)), then 10^(512 (a div 512)),
// each the table's value and each step rounded, a factor of one skipped.
template <class Arithmetic>
numtext::Extended ScaledInSteps(numtext::Extended x, int n) {
  const unsigned a = static_cast<unsigned>(std::abs(n));
  const unsigned indices[] = {a % 32, (a / 32) % 16, a / 512};
  const numtext::Extended* const tables[] = {numtext::detail::kPowersLow, numtext::detail::kPowersMid,
                                             numtext::detail::kPowersHigh};
  for (int step = 0; step < 3; ++step) {
    if (indices[step] == 0) continue;
    const numtext::Extended power = tables[step][indices[step]];
    x = n > 0 ? Arithmetic::Multiply(x, power) : Arithmetic::Divide(x, power);
  }
  return x;
}

}  // namespace vexotest
