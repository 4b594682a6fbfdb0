#pragma once
// 128-bit unsigned integers as two 64-bit words. Only MultiplyFull needs the
// compiler's 128-bit type; without it, it alone falls back to 32-bit pieces.
#include <bit>
#include <cstdint>
#include <type_traits>

namespace numtext::detail {

struct Uint128 {
  std::uint64_t high;
  std::uint64_t low;

  friend constexpr bool operator==(const Uint128&, const Uint128&) noexcept = default;
};

constexpr Uint128 MultiplyFull(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
  const std::uint64_t lowLow = (a & kHalf) * (b & kHalf);
  const std::uint64_t lowHigh = (a & kHalf) * (b >> 32);
  const std::uint64_t highLow = (a >> 32) * (b & kHalf);
  const std::uint64_t highHigh = (a >> 32) * (b >> 32);
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kHalf) + (highLow & kHalf);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kHalf)};
#endif
}

// Whether a + b carries out of 64 bits; compilers that have the builtin
// keep the carry flag instead of comparing the sum again.
constexpr bool CarryOfSum(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  std::uint64_t sum;
  return __builtin_add_overflow(a, b, &sum);
#else
  return a + b < a;
#endif
}

constexpr Uint128 Add(Uint128 a, std::uint64_t b) noexcept {
  const std::uint64_t low = a.low + b;
  return {a.high + (low < b ? 1u : 0u), low};
}

constexpr Uint128 Add(Uint128 a, Uint128 b) noexcept {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < b.low ? 1u : 0u), low};
}

constexpr bool operator<(Uint128 a, Uint128 b) noexcept {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

// Shifts by 0 to 127 bits.
constexpr Uint128 ShiftLeft(Uint128 a, unsigned shift) noexcept {
  if (shift == 0) return a;
  if (shift >= 64) return {a.low << (shift - 64), 0};
  return {(a.high << shift) | (a.low >> (64 - shift)), a.low << shift};
}

constexpr Uint128 ShiftRight(Uint128 a, unsigned shift) noexcept {
  if (shift == 0) return a;
  if (shift >= 64) return {0, a.high >> (shift - 64)};
  return {a.high >> shift, (a.low >> shift) | (a.high << (64 - shift))};
}

// (high * 2^64 + low) / divisor for a divisor with its top bit set and high
// below it, so that the quotient fits 64 bits: two steps of schoolbook
// division by 32-bit halves (Knuth's algorithm D).
constexpr std::uint64_t DividePortably(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                       std::uint64_t& remainder) noexcept {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & (kBase - 1);
  // One 32-bit quotient digit of (top * 2^32 + next) / divisor, top < divisor.
  const auto digit = [&](std::uint64_t top, std::uint64_t next) constexpr noexcept {
    std::uint64_t q = top / divisorHigh;
    std::uint64_t rest = top - q * divisorHigh;
    while (q >= kBase || q * divisorLow > (rest << 32 | next)) {
      --q;
      rest += divisorHigh;
      if (rest >= kBase) break;
    }
    return q;
  };
  const std::uint64_t q1 = digit(high, low >> 32);
  const std::uint64_t middle = (high << 32 | low >> 32) - q1 * divisor;
  const std::uint64_t q0 = digit(middle, low & (kBase - 1));
  remainder = (middle << 32 | (low & (kBase - 1))) - q0 * divisor;
  return q1 << 32 | q0;
}

constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                   std::uint64_t& remainder) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (!std::is_constant_evaluated()) {
    std::uint64_t quotient;
    asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
    return quotient;
  }
#endif
  return DividePortably(high, low, divisor, remainder);
}

}  // namespace numtext::detail
