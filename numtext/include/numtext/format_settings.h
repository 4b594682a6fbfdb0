#pragma once
// The decimal separator: one byte for the whole process, written by the
// general form and accepted by the parse as the only decimal point. The
// conversions that take a separator argument never read it.
#include <atomic>

#include "numtext/numtext_export.h"

namespace numtext {

namespace detail {
// Atomic so that threads converting while another one reloads the settings
// read either byte, never a torn or stale-forever one.
extern NUMTEXT_API std::atomic<char> g_decimalSeparator;
}  // namespace detail

// Inline: every conversion reads it, and a call would cost a good part of a
// short one.
inline char DecimalSeparator() noexcept { return detail::g_decimalSeparator.load(std::memory_order_relaxed); }
NUMTEXT_API void SetDecimalSeparator(char separator) noexcept;

// Reads the separator of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG)
// without touching the process's own locale. "." when the locale cannot be
// loaded or its separator is not exactly one byte. Runs once when the program
// loads, and again whenever the shell is told the settings changed.
NUMTEXT_API void LoadFormatSettings() noexcept;

// The byte LoadFormatSettings would choose for the named locale ("" resolves
// the environment as setlocale does): "ru_RU.UTF-8" -> ',', "C" -> '.'.
NUMTEXT_API char SeparatorOfLocale(const char* localeName) noexcept;

}  // namespace numtext
