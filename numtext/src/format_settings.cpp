#include "numtext/format_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <cstring>

namespace numtext {
namespace {

// Atomic so that a thread converting while another one reloads the settings
// reads a whole byte, old or new, without a data race. Constant-initialised:
// there is no work at load time.
constinit std::atomic<char> g_decimalSeparator{'.'};

}  // namespace

char DecimalSeparator() noexcept { return g_decimalSeparator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char separator) noexcept { g_decimalSeparator.store(separator, std::memory_order_relaxed); }

// The requirement is one byte: a separator of two or more (U+066B in UTF-8,
// for instance) cannot be typed as the one character the parse accepts, so
// such a locale falls back to ".".
char SeparatorOfLocale(const char* localeName) noexcept {
  locale_t locale = newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  char separator = '.';
  if (radix != nullptr && std::strlen(radix) == 1) separator = radix[0];
  freelocale(locale);
  return separator;
}

void LoadFormatSettings() noexcept { SetDecimalSeparator(SeparatorOfLocale("")); }

}  // namespace numtext
