// vexo-cli where Windows differs: the separator from the user's settings, and
// arguments and messages in UTF-8 whatever the code page. (Standard input and
// output as bytes, and the exit status of a failed write, are the other
// tests' business: they expect the same bytes here as elsewhere.)
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "user_decimal_setting.h"

namespace {

using vexotest::RunProgram;
using vexotest::RunResult;

const std::string kNotANumber = "' is not a valid floating point value";

// Without --separator the user's settings give it, read at start-up;
// --separator still wins over them.
TEST(VexoCliWindows, TakesTheSeparatorOfTheUsersSettings) {
  const vexotest::ScopedUserDecimalSeparator comma(L",");
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"1,5", "1.5"});
  EXPECT_EQ(result.out, "1,5\t1,5\nerror\t'1.5" + kNotANumber + "\n");
  EXPECT_EQ(result.exitCode, 1);
  const RunResult chosen = RunProgram(VEXO_CLI_PATH, {"--separator", ".", "1.5"});
  EXPECT_EQ(chosen.out, "1.5\t1.5\n");
  EXPECT_EQ(chosen.exitCode, 0);
}

// Texts the ANSI code page lacks would reach main as '?': Greek, Arabic-Indic
// digits and an emoji (a surrogate pair in UTF-16) arrive whole, as UTF-8.
TEST(VexoCliWindows, ArgumentsOutsideTheCodePage) {
  ASSERT_NE(GetACP(), static_cast<UINT>(CP_UTF8)) << "the code page is UTF-8: nothing would be lost";
  const std::string greek = "1,5\xCE\xB1";              // 1,5α
  const std::string arabic = "\xD9\xA1\xD9\xAB\xD9\xA5";  // ١٫٥
  const std::string emoji = "\xF0\x9F\x98\x80";           // U+1F600
  const RunResult result = RunProgram(VEXO_CLI_PATH, {greek, arabic, emoji, "2"});
  EXPECT_EQ(result.out, "error\t'" + greek + kNotANumber + "\nerror\t'" + arabic + kNotANumber + "\nerror\t'" +
                            emoji + kNotANumber + "\n2\t2\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST(VexoCliWindows, MessagesInUtf8) {
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"--x\xCE\xB1\xCE\xB2"});
  EXPECT_EQ(result.err, "vexo-cli: unknown option --x\xCE\xB1\xCE\xB2\nTry 'vexo-cli --help'.\n");
  EXPECT_EQ(result.exitCode, 2);
}

// Blanks, quotes and backslashes: the command line's quoting is undone exactly.
TEST(VexoCliWindows, ArgumentsAsGiven) {
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"1 5", "\"2\"", "3\\", "\\\"4", ""});
  EXPECT_EQ(result.out, "error\t'1 5" + kNotANumber + "\nerror\t'\"2\"" + kNotANumber + "\nerror\t'3\\x5C" +
                            kNotANumber + "\nerror\t'\\x5C\"4" + kNotANumber + "\n\n");
}

}  // namespace
