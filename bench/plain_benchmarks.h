#pragma once
// The values whose plain forms grow from about 20 to about 5,000 characters,
// on either side of the exponent range; shared with the ratio lines.
#include <array>
#include <limits>
#include <string>

namespace vexobench {

struct PlainLengthCase {
  long double value;
  int side;  // +1 for large values, -1 for small ones
};

inline constexpr std::array<PlainLengthCase, 8> kPlainLengthCases{{
    {1.23456789012346E19L, +1},
    {1.23456789012346E99L, +1},
    {1.23456789012346E999L, +1},
    {1E4932L, +1},
    {1.23456789012346E-5L, -1},
    {1.23456789012346E-85L, -1},
    {1.23456789012346E-985L, -1},
    // The smallest normal value, 3.36210314311209E-4932: the longest plain form.
    {std::numeric_limits<long double>::min(), -1},
}};

// The benchmark's name: the output length and the value's general form.
std::string PlainLengthName(const PlainLengthCase& c);

}  // namespace vexobench
