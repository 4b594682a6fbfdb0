// The decimal separator: set directly, or read from the locale environment.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "locales.h"
#include "numtext/format_settings.h"
#include "scoped_separator.h"

namespace {

using numtext::DecimalSeparator;
using numtext::LoadFormatSettings;
using numtext::SeparatorOfLocale;

// First in the program, before anything sets or loads the separator: the
// library reads nothing from the environment until asked, so the separator is
// "." whatever locale the process started with. The test command starts this
// program with LC_ALL=ru_RU.UTF-8.
TEST(FormatSettingsAtStart, IsAPointUntilLoaded) {
  const char* started = std::getenv("LC_ALL");
  if (started == nullptr) GTEST_SKIP() << "started without LC_ALL, so not by the test command";
  if (!vexotest::InstalledLocale({started}))
    VEXO_MISSING_LOCALE(std::string(started) + " is not installed (see locale -a)");
  // With a locale that has a decimal point, the separator would be the same before and after the
  // load, and the test would prove nothing.
  if (SeparatorOfLocale(started) != ',') GTEST_SKIP() << "started with " << started << ", which has no decimal comma";
  const vexotest::ScopedSeparator restored;
  // SeparatorOfLocale has already run above, so this also shows that asking about a locale leaves
  // the separator in force alone.
  EXPECT_EQ(DecimalSeparator(), '.');
  LoadFormatSettings();
  EXPECT_EQ(DecimalSeparator(), ',');
}

// Clears the three variables before each test and puts them back afterwards, so a result depends
// only on what the test itself sets. GoogleTest builds a new fixture for each test, so saved_
// starts empty.
class FormatSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // The text is copied because the pointer from getenv may not outlive the unsetenv below. An
      // unset variable is kept apart from one set to an empty text.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // saved_ was filled in the order of kVariables, so the same index finds both the name and its
    // old value.
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  // The separator LoadFormatSettings reads, starting from another one so that
  // a load that changes nothing shows.
  static char LoadedWith(char before) {
    numtext::SetDecimalSeparator(before);
    LoadFormatSettings();
    return DecimalSeparator();
  }

 private:
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::vector<std::optional<std::string>> saved_;
  // Lives from before SetUp until after TearDown, and so spans the separator changes a test makes.
  const vexotest::ScopedSeparator separator_;
};

TEST_F(FormatSettingsTest, SetDecimalSeparatorIsWhatDecimalSeparatorReturns) {
  // The last character is above 0x7F and negative where char is signed; it must come back
  // unchanged.
  for (char c : {',', '.', '#', '\xB7'}) {
    numtext::SetDecimalSeparator(c);
    EXPECT_EQ(DecimalSeparator(), c);
  }
}

TEST_F(FormatSettingsTest, TheCLocaleHasAPoint) {
  EXPECT_EQ(SeparatorOfLocale("C"), '.');
  EXPECT_EQ(SeparatorOfLocale("POSIX"), '.');
}

TEST_F(FormatSettingsTest, ALocaleThatCannotBeLoadedGivesAPoint) {
  EXPECT_EQ(SeparatorOfLocale("xx_NOWHERE.UTF-8"), '.');
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  // A failed load has to put the point in place, not keep the comma that was there before.
  EXPECT_EQ(LoadedWith(','), '.');
}

TEST_F(FormatSettingsTest, LoadsThePointOfTheCLocale) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LoadedWith(','), '.');
}

TEST_F(FormatSettingsTest, LeavesTheProcessLocaleAlone) {
  // Passing nullptr only queries the locale. The name is copied because a later setlocale call may
  // overwrite the returned text.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // A comma locale makes the check on decimal_point below meaningful; with the fallback, only the
  // comparison of names could show a change.
  setenv("LC_ALL", vexotest::CommaLocale().value_or("C.UTF-8").c_str(), 1);
  LoadFormatSettings();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(FormatSettingsTest, ReadsACommaLocale) {
  const auto comma = vexotest::CommaLocale();
  if (!comma) VEXO_MISSING_LOCALE("no locale with a decimal comma is installed (see locale -a)");
  EXPECT_EQ(SeparatorOfLocale(comma->c_str()), ',');
  setenv("LC_ALL", comma->c_str(), 1);
  EXPECT_EQ(LoadedWith('.'), ',');
}

// LC_ALL overrides LC_NUMERIC, which overrides LANG.
TEST_F(FormatSettingsTest, ResolvesTheEnvironmentAsSetlocaleDoes) {
  const auto comma = vexotest::CommaLocale();
  if (!comma) VEXO_MISSING_LOCALE("no locale with a decimal comma is installed (see locale -a)");
  // The variables stay set from step to step, and each new one contradicts a lower one. LANG alone
  // gives the comma, then LC_NUMERIC=C beats it.
  setenv("LANG", comma->c_str(), 1);
  EXPECT_EQ(LoadedWith('.'), ',');
  EXPECT_EQ(SeparatorOfLocale(""), ',');
  setenv("LC_NUMERIC", "C", 1);
  EXPECT_EQ(LoadedWith(','), '.');
  // The same pair the other way round: the comma now comes from LC_NUMERIC over LANG=C, so the
  // point before was not just a preference for "C".
  setenv("LC_NUMERIC", comma->c_str(), 1);
  setenv("LANG", "C", 1);
  EXPECT_EQ(LoadedWith('.'), ',');
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LoadedWith(','), '.');
}

// The separator is a single char. Keeping only the first byte of a longer one would put a broken
// character into the text, so the point is used instead.
TEST_F(FormatSettingsTest, ASeparatorOfMoreThanOneByteGivesAPoint) {
  const auto locale = vexotest::MultiByteSeparatorLocale();
  if (!locale) VEXO_MISSING_LOCALE("no locale with a multi-byte decimal separator is installed (see locale -a)");
  EXPECT_EQ(SeparatorOfLocale(locale->c_str()), '.');
  setenv("LC_ALL", locale->c_str(), 1);
  EXPECT_EQ(LoadedWith(','), '.');
}

}  // namespace
