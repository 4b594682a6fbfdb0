#pragma once
// The conversions' arithmetic must round the same whatever the caller left in
// the x87 control word (another library may have set 53-bit precision or a
// directed rounding mode). A session selects 64-bit precision, rounding to
// nearest and all traps masked, and on leaving gives the caller back its
// control word and exactly the exception flags it had.
#include <cstdint>

namespace numtext::detail {

class X87Session {
 public:
  static constexpr std::uint16_t kWorkingControlWord = 0x037F;
  static constexpr std::uint16_t kExceptionFlags = 0x003F;

  X87Session() noexcept {
    asm volatile("fnstcw %0" : "=m"(savedControl_)::"memory");
    savedStatus_ = StatusWord();
    if (savedControl_ != kWorkingControlWord) LoadControlWord(kWorkingControlWord);
  }
  ~X87Session() {
    if ((StatusWord() & kExceptionFlags) != (savedStatus_ & kExceptionFlags)) RestoreFlags();
    if (savedControl_ != kWorkingControlWord) LoadControlWord(savedControl_);
  }
  X87Session(const X87Session&) = delete;
  X87Session& operator=(const X87Session&) = delete;

  static std::uint16_t StatusWord() noexcept {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status)::"memory");
    return status;
  }

 private:
  static void LoadControlWord(std::uint16_t word) noexcept { asm volatile("fldcw %0" ::"m"(word) : "memory"); }

  void RestoreFlags() noexcept {
    if ((savedStatus_ & kExceptionFlags) == 0) {
      asm volatile("fnclex" ::: "memory");
      return;
    }
    // The flags can only be written back through the whole environment.
    struct {
      std::uint32_t control, status, rest[5];
    } environment;
    asm volatile("fnstenv %0" : "=m"(environment)::"memory");
    constexpr std::uint32_t kFlagBits = kExceptionFlags | 0x0080 | 0x8000;  // and the summary and busy bits
    environment.status = (environment.status & ~kFlagBits) | (savedStatus_ & kFlagBits);
    asm volatile("fldenv %0" ::"m"(environment) : "memory");
  }

  std::uint16_t savedControl_;
  std::uint16_t savedStatus_;
};

// The compiler knows nothing of the control word and may move arithmetic on
// register values across it; routing a value through memory here pins the
// arithmetic that uses it after, and the arithmetic that made it before.
template <class T>
inline void Pin(T& value) noexcept {
  asm volatile("" : "+m"(value)::"memory");
}

}  // namespace numtext::detail
