#pragma once
// The 80-bit extended format as raw bits. Every number of the tool is one;
// the build refuses a long double of any other format.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "long double must be the x87 80-bit extended format");

namespace numtext {

struct ExtendedBits {
  std::uint64_t significand;  // leading bit explicit
  std::uint16_t signExponent;  // sign bit, then the exponent field biased by 16383
};

namespace detail {
struct ExtendedStorage {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::uint16_t padding[(sizeof(long double) - 10) / 2];
};
static_assert(sizeof(ExtendedStorage) == sizeof(long double));
}  // namespace detail

constexpr long double FromBits(ExtendedBits bits) {
  return std::bit_cast<long double>(detail::ExtendedStorage{bits.significand, bits.signExponent, {}});
}

inline ExtendedBits ToBits(long double value) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &value, 8);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return bits;
}

}  // namespace numtext
