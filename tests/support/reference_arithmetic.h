#pragma once
// The arithmetics a model of rounded steps runs on, for one typed test over
// all of them: the exact one on any processor, and the x87's own where long
// double is its format. The same test body checks the conversions against
// each, as many times as each can afford.
//   template <class Arithmetic> class ScaleModel : public testing::Test {};
//   TYPED_TEST_SUITE(ScaleModel, vexotest::ReferenceArithmetics, vexotest::ReferenceArithmeticNames);
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "rounded_steps.h"
#include "x87.h"

namespace vexotest {

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
using ReferenceArithmetics = testing::Types<ExactArithmetic, X87Arithmetic>;
#else
using ReferenceArithmetics = testing::Types<ExactArithmetic>;
#endif

// "Exact" and "X87" in the tests' names.
struct ReferenceArithmeticNames {
  template <class Arithmetic>
  static std::string GetName(int) {
    return std::is_same_v<Arithmetic, ExactArithmetic> ? "Exact" : "X87";
  }
};

// Whether the arithmetic has an answer for every encoding, the NaNs, the
// unnormals and the pseudo-encodings included; the exact one takes finite
// values and infinities only.
template <class Arithmetic>
constexpr bool kTakesEveryEncoding = !std::is_same_v<Arithmetic, ExactArithmetic>;

// How many random cases a run takes, and from which seed. The x87 is fast
// enough for many times the cases of the exact arithmetic, and draws its own.
struct RandomRun {
  int count;
  std::uint64_t seed;
};

template <class Arithmetic>
constexpr RandomRun PerArithmetic(RandomRun exact, RandomRun x87) {
  return std::is_same_v<Arithmetic, ExactArithmetic> ? exact : x87;
}

}  // namespace vexotest
