#pragma once
// The locales the tests need, and what a missing one means. setup-debian.sh
// installs them; a machine set up by hand may lack them, and there a test that
// needs one is skipped. Under CI (the CI variable set, as CI runners set it)
// the machine was set up by that script, so a missing locale is a fault of the
// setup and the test fails instead of passing by doing nothing.
#include <locale.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

namespace vexotest {

// The first of the names installed on this machine, if any.
inline std::optional<std::string> InstalledLocale(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0))) {
      freelocale(locale);
      return name;
    }
  }
  return std::nullopt;
}

// An installed locale whose decimal separator is ",".
inline std::optional<std::string> CommaLocale() {
  return InstalledLocale({"ru_RU.UTF-8", "de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8",
                          "uk_UA.UTF-8"});
}

// An installed locale whose separator is U+066B, two bytes in UTF-8.
inline std::optional<std::string> MultiByteSeparatorLocale() { return InstalledLocale({"ps_AF.UTF-8", "fa_IR.UTF-8"}); }

// Whether a test that finds no locale it needs fails rather than skips.
inline bool MissingLocaleFails() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0';
}

}  // namespace vexotest

// Ends a GoogleTest test that lacks a locale: a failure under CI, a skip
// elsewhere, with what is missing as the message.
#define VEXO_MISSING_LOCALE(what)                                                  \
  do {                                                                             \
    if (::vexotest::MissingLocaleFails()) {                                        \
      GTEST_FAIL() << (what) << " (CI is set: scripts/setup-debian.sh installs it)"; \
    } else {                                                                       \
      GTEST_SKIP() << (what);                                                      \
    }                                                                              \
  } while (false)
