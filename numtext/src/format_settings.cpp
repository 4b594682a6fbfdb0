#include "numtext/format_settings.h"

#include <atomic>

namespace numtext {
namespace {

// Atomic so that a thread converting while another one reloads the settings
// reads a whole byte, old or new, without a data race. Constant-initialised:
// there is no work at load time.
constinit std::atomic<char> g_decimalSeparator{'.'};

}  // namespace

char DecimalSeparator() noexcept { return g_decimalSeparator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char separator) noexcept { g_decimalSeparator.store(separator, std::memory_order_relaxed); }

// SeparatorOfLocale is the system's: locale_separator_posix.cpp,
// locale_separator_windows.cpp.
void LoadFormatSettings() noexcept { SetDecimalSeparator(SeparatorOfLocale("")); }

}  // namespace numtext
