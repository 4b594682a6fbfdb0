#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "numtext/format_settings.h"

namespace numtext {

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

}  // namespace numtext
