#pragma once
// The decimal separator: one byte for the whole process, written by the
// general form and accepted by the parse as the only decimal point. The
// conversions that take a separator argument never read it.
#include "numtext/numtext_export.h"

namespace numtext {

// "." until set or loaded. Threads may convert while another one changes it:
// each conversion reads either the old or the new byte.
NUMTEXT_API char DecimalSeparator() noexcept;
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
