#pragma once
// Power-of-ten scaling in at most three rounded steps with table powers. Both
// the general form and the parse use it, and their digits depend on its exact
// rounding.

namespace numtext {

// The largest magnitude of n the tables cover.
constexpr int kMaxScaleMagnitude = 5119;

// x times (n > 0) or divided by (n < 0) ten to the power |n|, each step rounded
// to the extended format, ties to even, whatever the caller's control word.
// Throws std::out_of_range when |n| exceeds kMaxScaleMagnitude.
long double ScaleByPowerOfTen(long double x, int n);

namespace detail {
// The same steps with no session and no range check: the caller holds an
// X87Session and guarantees |n| <= kMaxScaleMagnitude.
long double ScaleInSession(long double x, int n) noexcept;
}  // namespace detail

}  // namespace numtext
