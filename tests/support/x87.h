#pragma once
// The x87 itself, where long double is its format: its control and status
// words, to play a caller that left another precision or rounding mode
// behind, and its arithmetic, the reference the integer paths must match.
#include "numtext/extended.h"

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
#include <cstdint>
#include <cstring>

namespace vexotest {

// Linux's standing word: all traps masked, 64-bit precision, round to nearest.
constexpr std::uint16_t kStandardControlWord = 0x037F;
constexpr std::uint16_t kExceptionFlags = 0x003F;
constexpr std::uint16_t kOverflowFlag = 0x0008;

inline std::uint16_t ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word)::"memory");
  return word;
}

inline void LoadControlWord(std::uint16_t word) { asm volatile("fldcw %0" ::"m"(word) : "memory"); }

inline std::uint16_t StatusWord() {
  std::uint16_t word;
  asm volatile("fnstsw %0" : "=m"(word)::"memory");
  return word;
}

inline void ClearExceptionFlags() { asm volatile("fnclex" ::: "memory"); }

// Leaves the overflow flag (and inexact) raised, as a caller's own
// overflowing arithmetic would.
inline void RaiseOverflowFlag() {
  volatile long double big = 1e4000L;
  volatile long double product = big * big;
  (void)product;
}

// One x87 instruction on two operands under the standard control word,
// whatever word the caller left. The operands go in and the result comes out
// as their ten bytes, so that no copy the compiler makes can touch an odd
// encoding (a signalling NaN, an unnormal) on the way.
struct X87Arithmetic {
  static numtext::Extended Multiply(numtext::Extended a, numtext::Extended b) { return Run(kMultiply, a, b); }
  static numtext::Extended Divide(numtext::Extended a, numtext::Extended b) { return Run(kDivide, a, b); }
  static numtext::Extended Add(numtext::Extended a, numtext::Extended b) { return Run(kAdd, a, b); }

 private:
  enum Operation { kMultiply, kDivide, kAdd };
  struct Bytes {
    unsigned char bytes[10];
  };

  static numtext::Extended Run(Operation operation, numtext::Extended a, numtext::Extended b) {
    Bytes x, y, result;
    std::memcpy(x.bytes, &a.significand, 8);
    std::memcpy(x.bytes + 8, &a.signExponent, 2);
    std::memcpy(y.bytes, &b.significand, 8);
    std::memcpy(y.bytes + 8, &b.signExponent, 2);
    const std::uint16_t working = kStandardControlWord;
    std::uint16_t saved;
    // st(0) = x, st(1) = y; the register-to-st(0) forms have no operand
    // order to confuse.
    switch (operation) {
      case kMultiply:
        asm volatile("fnstcw %1\n\tfldcw %4\n\tfldt %3\n\tfldt %2\n\tfmul %%st(1), %%st\n\t"
                     "fstpt %0\n\tfstp %%st(0)\n\tfldcw %1"
                     : "=m"(result), "=m"(saved)
                     : "m"(x), "m"(y), "m"(working)
                     : "st", "st(1)", "memory");
        break;
      case kDivide:
        asm volatile("fnstcw %1\n\tfldcw %4\n\tfldt %3\n\tfldt %2\n\tfdiv %%st(1), %%st\n\t"
                     "fstpt %0\n\tfstp %%st(0)\n\tfldcw %1"
                     : "=m"(result), "=m"(saved)
                     : "m"(x), "m"(y), "m"(working)
                     : "st", "st(1)", "memory");
        break;
      case kAdd:
        asm volatile("fnstcw %1\n\tfldcw %4\n\tfldt %3\n\tfldt %2\n\tfadd %%st(1), %%st\n\t"
                     "fstpt %0\n\tfstp %%st(0)\n\tfldcw %1"
                     : "=m"(result), "=m"(saved)
                     : "m"(x), "m"(y), "m"(working)
                     : "st", "st(1)", "memory");
        break;
    }
    numtext::Extended value;
    std::memcpy(&value.significand, result.bytes, 8);
    std::memcpy(&value.signExponent, result.bytes + 8, 2);
    return value;
  }
};

}  // namespace vexotest

#endif  // NUMTEXT_LONG_DOUBLE_IS_EXTENDED
