#pragma once
// Runs a conversion under a chosen x87 control word. The conversions must give
// the same bits whatever word the caller holds, raise no trap even when traps
// are on, and hand the word back unchanged with no exception flag left set.
#include <cstdint>

namespace fuzz {

// The platform's standing word: 64-bit precision, rounding to nearest, traps
// on for invalid operation, division by zero and overflow.
constexpr std::uint16_t kStandingControlWord = 0x1332;
// A word another library might leave: 53-bit precision, rounding toward zero,
// the same traps.
constexpr std::uint16_t kForeignControlWord = 0x0E32;

struct ControlWordReport {
  std::uint16_t wordLoaded;  // as the x87 reads it back: reserved bit 6 is always set
  std::uint16_t wordAfter;
  std::uint16_t flagsAfter;  // the six exception flags of the status word

  bool LeftAsFound() const { return wordAfter == wordLoaded && flagsAfter == 0; }
};

inline std::uint16_t StoredControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word)::"memory");
  return word;
}

inline std::uint16_t ExceptionFlags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status)::"memory");
  return status & 0x3F;
}

// Flags are cleared first: a set flag whose trap the new word turns on would
// fire at the next x87 instruction, which would be the harness's fault.
inline void LoadControlWord(std::uint16_t word) { asm volatile("fnclex\n\tfldcw %0" ::"m"(word) : "memory"); }

template <class Call>
ControlWordReport UnderControlWord(std::uint16_t word, Call&& call) {
  const std::uint16_t saved = StoredControlWord();
  LoadControlWord(word);
  const std::uint16_t loaded = StoredControlWord();
  call();
  const ControlWordReport report{loaded, StoredControlWord(), ExceptionFlags()};
  LoadControlWord(saved);
  return report;
}

}  // namespace fuzz
