// vexo-cli's separator from the user's numeric locale.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli_run.h"
#include "locales.h"

namespace {

using vexotest::RunProgram;
using vexotest::RunResult;

// Without --separator the user's numeric locale gives it, read at start-up;
// --separator still wins over it.
TEST(VexoCli, TakesTheSeparatorOfTheUsersLocale) {
  const std::optional<std::string> comma = vexotest::CommaLocale();
  if (!comma) VEXO_MISSING_LOCALE("no locale with a decimal comma is installed (see locale -a)");
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"1,5", "1.5"}, "", {}, *comma);
  EXPECT_EQ(result.out, "1,5\t1,5\nerror\t'1.5' is not a valid floating point value\n");
  EXPECT_EQ(result.exitCode, 1);
  const RunResult chosen = RunProgram(VEXO_CLI_PATH, {"--separator", ".", "1.5"}, "", {}, *comma);
  EXPECT_EQ(chosen.out, "1.5\t1.5\n");
  EXPECT_EQ(chosen.exitCode, 0);
}

}  // namespace
