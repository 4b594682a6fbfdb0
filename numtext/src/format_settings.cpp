#include "numtext/format_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "current_separator.h"

namespace numtext {

std::atomic<char> detail::g_decimalSeparator{'.'};

namespace {

// The separator is in place before any conversion can run, as on the
// platform this tool comes from.
[[maybe_unused]] const bool g_loadedAtStart = (LoadFormatSettings(), true);

}  // namespace

char DecimalSeparator() noexcept { return detail::CurrentSeparator(); }

void SetDecimalSeparator(char separator) noexcept {
  detail::g_decimalSeparator.store(separator, std::memory_order_relaxed);
}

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
