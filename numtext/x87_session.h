#pragma once
// The conversions' arithmetic must round the same whatever the caller left in
// the x87 control word (another library may have set 53-bit precision or a
// directed rounding mode). A session selects 64-bit precision, rounding to
// nearest and all traps masked, and on leaving clears the flags it raised and
// restores the caller's word.
#include <cstdint>

namespace numtext::detail {

class X87Session {
 public:
  static constexpr std::uint16_t kWorkingControlWord = 0x037F;
  static constexpr std::uint16_t kOverflowFlag = 0x0008;

  X87Session() noexcept {
    asm volatile("fnstcw %0" : "=m"(saved_)::"memory");
    asm volatile("fnclex" ::: "memory");
    if (saved_ != kWorkingControlWord) Load(kWorkingControlWord);
  }
  ~X87Session() {
    asm volatile("fnclex" ::: "memory");
    if (saved_ != kWorkingControlWord) Load(saved_);
  }
  X87Session(const X87Session&) = delete;
  X87Session& operator=(const X87Session&) = delete;

  static std::uint16_t StatusWord() noexcept {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status)::"memory");
    return status;
  }

 private:
  static void Load(std::uint16_t word) noexcept { asm volatile("fldcw %0" ::"m"(word) : "memory"); }

  std::uint16_t saved_;
};

// The compiler knows nothing of the control word and may move arithmetic on
// register values across it; routing a value through memory here pins the
// arithmetic that uses it after, and the arithmetic that made it before.
template <class T>
inline void Pin(T& value) noexcept {
  asm volatile("" : "+m"(value)::"memory");
}

// Rounds to an integer by the control word's rounding mode, ties to even in a session.
inline std::int64_t RoundToInt64(long double value) noexcept {
  std::int64_t result;
  asm volatile("fistpll %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

}  // namespace numtext::detail
