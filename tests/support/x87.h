#pragma once
// The x87 itself, where long double is its format: its control and status
// words, to play a caller that left another precision, rounding mode or trap
// behind (for the tests and the fuzzers alike), and its arithmetic, the
// reference the integer paths must match.
#include "numtext/extended.h"

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
#include <cstdint>
#include <cstring>

namespace vexotest {

// Linux's standing word: all traps masked, 64-bit precision, round to nearest.
constexpr std::uint16_t kStandardControlWord = 0x037F;
// Traps on for invalid operation, division by zero and overflow, with 64-bit
// precision and rounding to nearest: a conversion that raised any of them
// would stop the program.
constexpr std::uint16_t kTrappingControlWord = 0x1332;
// The same traps with 53-bit precision and rounding toward zero.
constexpr std::uint16_t kTrappingForeignControlWord = 0x0E32;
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

// What a call left in the x87.
struct ControlWordReport {
  std::uint16_t wordLoaded;  // as the x87 reads it back: reserved bit 6 always reads set
  std::uint16_t wordAfter;
  std::uint16_t flagsAfter;  // the six exception flags of the status word

  bool LeftAsFound() const { return wordAfter == wordLoaded && flagsAfter == 0; }
};

// Runs call under the control word word, with no exception flag set, reports
// the word and the flags it left, and puts the caller's word back. Nothing but
// the call runs under the other word. The flags are cleared before each load:
// a set flag whose trap the new word turns on would fire at the next x87
// instruction, which would be the harness's fault.
template <class Call>
ControlWordReport UnderControlWord(std::uint16_t word, Call&& call) {
  const std::uint16_t saved = ControlWord();
  ClearExceptionFlags();
  LoadControlWord(word);
  const std::uint16_t loaded = ControlWord();
  call();
  const ControlWordReport report{loaded, ControlWord(), static_cast<std::uint16_t>(StatusWord() & kExceptionFlags)};
  ClearExceptionFlags();
  LoadControlWord(saved);
  return report;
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
