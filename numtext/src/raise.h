#pragma once
// Throws error. A build without exceptions (the WebAssembly page, which calls
// only the non-throwing conversions) cannot throw, so there a call that would
// throw stops the program instead.
#include <cstdlib>

namespace numtext::detail {

template <class Error>
[[noreturn]] void Raise(const Error& error) {
#if defined(__cpp_exceptions)
  throw error;
#else
  (void)error;
  std::abort();
#endif
}

}  // namespace numtext::detail
