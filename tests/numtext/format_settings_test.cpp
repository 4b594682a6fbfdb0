// The decimal separator: set directly, or read from the locale environment.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

#include "numtext/format_settings.h"

namespace {

using numtext::DecimalSeparator;
using numtext::LoadFormatSettings;
using numtext::SeparatorOfLocale;

// The first of the names that is installed on this machine, if any.
std::optional<std::string> InstalledLocale(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (locale_t locale = newlocale(LC_NUMERIC_MASK, name, nullptr)) {
      freelocale(locale);
      return name;
    }
  }
  return std::nullopt;
}

std::optional<std::string> CommaLocale() {
  return InstalledLocale({"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"});
}

// Its separator is U+066B, two bytes in UTF-8.
std::optional<std::string> MultiByteSeparatorLocale() { return InstalledLocale({"ps_AF.UTF-8", "fa_IR.UTF-8"}); }

// First in the program, before anything sets or loads the separator: the
// library reads nothing from the environment until asked, so the separator is
// "." whatever locale the process started with. The test command starts this
// program with LC_ALL=ru_RU.UTF-8.
TEST(FormatSettingsAtStart, IsAPointUntilLoaded) {
  const char* started = std::getenv("LC_ALL");
  if (started == nullptr || SeparatorOfLocale(started) != ',')
    GTEST_SKIP() << "started without a decimal comma locale in LC_ALL";
  EXPECT_EQ(DecimalSeparator(), '.');
  LoadFormatSettings();
  EXPECT_EQ(DecimalSeparator(), ',');
  numtext::SetDecimalSeparator('.');
}

class FormatSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    separator_ = DecimalSeparator();
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
    numtext::SetDecimalSeparator(separator_);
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
  char separator_ = '.';
};

TEST_F(FormatSettingsTest, SetDecimalSeparatorIsWhatDecimalSeparatorReturns) {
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
  EXPECT_EQ(LoadedWith(','), '.');
}

TEST_F(FormatSettingsTest, LoadsThePointOfTheCLocale) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LoadedWith(','), '.');
}

TEST_F(FormatSettingsTest, LeavesTheProcessLocaleAlone) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  setenv("LC_ALL", CommaLocale().value_or("C.UTF-8").c_str(), 1);
  LoadFormatSettings();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(FormatSettingsTest, ReadsACommaLocale) {
  const auto comma = CommaLocale();
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed (see locale -a)";
  EXPECT_EQ(SeparatorOfLocale(comma->c_str()), ',');
  setenv("LC_ALL", comma->c_str(), 1);
  EXPECT_EQ(LoadedWith('.'), ',');
}

// LC_ALL overrides LC_NUMERIC, which overrides LANG.
TEST_F(FormatSettingsTest, ResolvesTheEnvironmentAsSetlocaleDoes) {
  const auto comma = CommaLocale();
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed (see locale -a)";
  setenv("LANG", comma->c_str(), 1);
  EXPECT_EQ(LoadedWith('.'), ',');
  EXPECT_EQ(SeparatorOfLocale(""), ',');
  setenv("LC_NUMERIC", "C", 1);
  EXPECT_EQ(LoadedWith(','), '.');
  setenv("LC_NUMERIC", comma->c_str(), 1);
  setenv("LANG", "C", 1);
  EXPECT_EQ(LoadedWith('.'), ',');
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LoadedWith(','), '.');
}

TEST_F(FormatSettingsTest, ASeparatorOfMoreThanOneByteGivesAPoint) {
  const auto locale = MultiByteSeparatorLocale();
  if (!locale) GTEST_SKIP() << "no locale with a multi-byte decimal separator is installed";
  EXPECT_EQ(SeparatorOfLocale(locale->c_str()), '.');
  setenv("LC_ALL", locale->c_str(), 1);
  EXPECT_EQ(LoadedWith(','), '.');
}

}  // namespace
