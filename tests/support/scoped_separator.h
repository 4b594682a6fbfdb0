#pragma once
// The process-wide decimal separator set for one test and put back when the
// test ends, so that no test leaves the next one its choice: as a local, or
// as a member of a fixture.
//   const vexotest::ScopedSeparator separator(',');
//   ... DecimalSeparator() is ',' ...
//   separator.Set('.');
#include "numtext/format_settings.h"

namespace vexotest {

class ScopedSeparator {
 public:
  // Keeps the separator found, and leaves it in force.
  ScopedSeparator() noexcept : saved_(numtext::DecimalSeparator()) {}
  explicit ScopedSeparator(char separator) noexcept : ScopedSeparator() { Set(separator); }
  ~ScopedSeparator() { numtext::SetDecimalSeparator(saved_); }
  ScopedSeparator(const ScopedSeparator&) = delete;
  ScopedSeparator& operator=(const ScopedSeparator&) = delete;

  void Set(char separator) const noexcept { numtext::SetDecimalSeparator(separator); }

 private:
  char saved_;
};

}  // namespace vexotest
