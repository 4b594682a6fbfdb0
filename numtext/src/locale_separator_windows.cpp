#include <windows.h>

#include <iterator>

#include "numtext/format_settings.h"

namespace numtext {

// Windows keeps the user's choice in the user's default locale, Control
// Panel's own setting included, not in the environment. The separator must be
// one byte of UTF-8, the encoding texts have here, so one ASCII character:
// U+066B, or a user's "·", falls back to "." as a multi-byte one does
// elsewhere.
char SeparatorOfLocale(const char* localeName) noexcept {
  // Locale names are ASCII ("ru-RU"); LOCALE_SNAME's limit holds any of them.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  for (int i = 0; localeName[i] != '\0'; ++i) {
    if (i + 1 == LOCALE_NAME_MAX_LENGTH || static_cast<unsigned char>(localeName[i]) >= 0x80) return '.';
    name[i] = static_cast<wchar_t>(localeName[i]);
  }
  // At most 4 characters and the NUL, by the API's own limit.
  wchar_t separator[5] = {};
  const int length = GetLocaleInfoEx(name[0] == L'\0' ? LOCALE_NAME_USER_DEFAULT : name, LOCALE_SDECIMAL, separator,
                                     static_cast<int>(std::size(separator)));
  // The length counts the NUL.
  if (length != 2 || separator[0] < 0x20 || separator[0] >= 0x7F) return '.';
  return static_cast<char>(separator[0]);
}

}  // namespace numtext
