// The decimal separator on Windows: from the user's own settings, or from a
// named Windows locale, through the system's locale functions.
#include <gtest/gtest.h>

#include <string>

#include "numtext/format_settings.h"
#include "scoped_separator.h"
#include "user_decimal_setting.h"

namespace {

using numtext::DecimalSeparator;
using numtext::LoadFormatSettings;
using numtext::SeparatorOfLocale;

// First in the program, before anything sets or loads the separator: the
// library reads nothing of the user's settings until asked.
TEST(FormatSettingsAtStart, IsAPointUntilLoaded) {
  const vexotest::ScopedSeparator restored;
  const vexotest::ScopedUserDecimalSeparator comma(L",");
  EXPECT_EQ(DecimalSeparator(), '.');
  LoadFormatSettings();
  EXPECT_EQ(DecimalSeparator(), ',');
}

struct SettingRow {
  const char* label;
  const wchar_t* setting;
  char separator;
};

class UserSettingTest : public testing::TestWithParam<SettingRow> {};

// Starts from another separator, so that a load that changes nothing shows.
TEST_P(UserSettingTest, LoadFormatSettingsReadsIt) {
  const vexotest::ScopedSeparator restored(GetParam().separator == '.' ? ',' : '.');
  const vexotest::ScopedUserDecimalSeparator setting(GetParam().setting);
  LoadFormatSettings();
  EXPECT_EQ(DecimalSeparator(), GetParam().separator);
  EXPECT_EQ(SeparatorOfLocale(""), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UserSettingTest,
    testing::Values(SettingRow{"Comma", L",", ','}, SettingRow{"Point", L".", '.'},
                    SettingRow{"AnyAsciiCharacter", L"'", '\''},
                    // Texts are UTF-8 here: these are two bytes or more, like
                    // a multi-byte separator elsewhere.
                    SettingRow{"MiddleDot", L"\u00B7", '.'}, SettingRow{"ArabicSeparator", L"\u066B", '.'},
                    SettingRow{"TwoCharacters", L"::", '.'}),
    [](const testing::TestParamInfo<SettingRow>& info) { return info.param.label; });

struct LocaleRow {
  const char* name;
  char separator;
};

// Windows' locale names, not the C library's.
TEST(FormatSettings, NamedLocales) {
  for (const LocaleRow& row : {LocaleRow{"ru-RU", ','}, LocaleRow{"de-DE", ','}, LocaleRow{"fr-FR", ','},
                               LocaleRow{"en-US", '.'}, LocaleRow{"ja-JP", '.'},
                               // Not Windows names: none such locale, a point
                               LocaleRow{"xx-NOWHERE", '.'}, LocaleRow{"ru_RU.UTF-8", '.'},
                               LocaleRow{"r\xC3\xBC-RU", '.'}, LocaleRow{"C", '.'}}) {
    EXPECT_EQ(SeparatorOfLocale(row.name), row.separator) << row.name;
  }
}

}  // namespace
