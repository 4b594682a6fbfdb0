#pragma once
// The current decimal separator, read inline by the conversions that use it:
// a call would cost a good part of a short conversion.
#include <atomic>

namespace numtext::detail {

// Atomic so that threads converting while another one reloads the settings
// read a whole byte, old or new, without a data race.
extern std::atomic<char> g_decimalSeparator;

inline char CurrentSeparator() noexcept { return g_decimalSeparator.load(std::memory_order_relaxed); }

}  // namespace numtext::detail
