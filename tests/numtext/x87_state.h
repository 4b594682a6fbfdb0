#pragma once
// Direct access to the x87 control and status words, to play a caller that
// left another precision or rounding mode behind.
#include <cstdint>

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

}  // namespace vexotest
