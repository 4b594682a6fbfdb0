#pragma once
// The process-wide decimal separator that the window and vexo-cli convert
// with: one byte, which they pass to the conversions as their separator. The
// library itself never reads it; every conversion takes its separator as an
// argument.
//
// Failures: none; nothing here throws or allocates.
#include "numtext/numtext_export.h"

namespace numtext {

// "." until LoadFormatSettings or SetDecimalSeparator is called: nothing is
// read from the environment when the library loads. Threads may read it while
// another one changes it: each read gives either the old or the new byte.
NUMTEXT_API char DecimalSeparator() noexcept;
NUMTEXT_API void SetDecimalSeparator(char separator) noexcept;

// Sets the separator to that of the user's numeric locale (LC_ALL,
// LC_NUMERIC, LANG), without touching the process's own locale: ","
// under LC_ALL=ru_RU.UTF-8. "." when the locale cannot be loaded or its
// separator is not exactly one byte. A program that follows the user's
// locale calls it once at start-up, before its first conversion, and again
// whenever it is told the settings changed.
NUMTEXT_API void LoadFormatSettings() noexcept;

// The byte LoadFormatSettings would choose for the named locale ("" resolves
// the environment as setlocale does): "ru_RU.UTF-8" -> ',', "C" -> '.'.
NUMTEXT_API char SeparatorOfLocale(const char* localeName) noexcept;

}  // namespace numtext
