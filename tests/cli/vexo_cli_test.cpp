// vexo-cli as a script sees it: the lines it prints, and how it exits.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "extended_values.h"
#include "locales.h"
#include "worked_examples.h"

namespace {

using vexotest::RunProgram;
using vexotest::RunResult;

RunResult RunCli(const std::vector<std::string>& arguments, const std::string& input = "") {
  return RunProgram(VEXO_CLI_PATH, arguments, input);
}

const std::string kNotANumber = "' is not a valid floating point value";

struct LineRow {
  std::string text;
  std::string line;  // without "\n"
};

// Converts all texts of a table in one run (each run of a sanitized build
// takes a while to start) and checks each line against its row.
void ExpectLines(const std::vector<std::string>& options, const std::vector<LineRow>& rows) {
  std::vector<std::string> arguments = options;
  bool anyRejected = false;
  for (const LineRow& row : rows) {
    arguments.push_back(row.text);
    anyRejected |= row.line.rfind("error\t", 0) == 0;
  }
  const RunResult result = RunCli(arguments);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, anyRejected ? 1 : 0);
  ASSERT_FALSE(result.out.empty());
  ASSERT_EQ(result.out.back(), '\n');
  std::vector<std::string> lines;
  for (std::size_t begin = 0, end; begin < result.out.size(); begin = end + 1) {
    end = result.out.find('\n', begin);
    lines.push_back(result.out.substr(begin, end - begin));
  }
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(lines[i], rows[i].line) << "for " << testing::PrintToString(rows[i].text);
  }
}

// The line of each outcome without --bits; the values themselves are the
// worked examples' (EveryWorkedExampleThroughBits).
TEST(VexoCliLines, GeneralAndPlainFormOrTheMessage) {
  ExpectLines({}, {
                      {"1.5", "1.5\t1.5"},
                      {"  -1.5  ", "-1.5\t-1.5"},
                      {"-0.000015", "-1.5E-5\t-0.000015"},
                      {"-5", "-5\t-5"},
                      {"1e300", "1E300\t1" + std::string(300, '0')},
                      {"", ""},
                      {"2/3", "error\t'2/3" + kNotANumber},
                      {"abc", "error\t'abc" + kNotANumber},
                      {" x ", "error\t' x " + kNotANumber},
                      {"-", "error\t'-" + kNotANumber},
                      {"--1", "error\t'--1" + kNotANumber},
                      {"1e4933", "error\t'1e4933" + kNotANumber},
                      {"1,5", "error\t'1,5" + kNotANumber},
                      {std::string(4058, 'x'), "error\t'" + std::string(4058, 'x') + kNotANumber},
                      {std::string(4059, 'x'), "error\tFormat result longer than 4096 characters"},
                  });
}

// The bits as vexo-cli prints them: 20 hex digits, sign and exponent first.
std::string HexText(numtext::Extended x) {
  std::string hex = vexotest::HexBits(x);
  hex.erase(4, 1);
  return hex;
}

// Every worked example end to end: the text as typed, and its bits, general
// form and plain form on one line.
TEST(VexoCliExamples, EveryWorkedExampleThroughBits) {
  for (const char separator : {'.', ','}) {
    std::vector<LineRow> rows;
    for (const vexotest::WorkedExample& example : vexotest::WorkedExamples()) {
      if (example.separator == separator)
        rows.push_back({example.text, HexText(example.bits) + "\t" + example.general + "\t" + example.plain});
    }
    SCOPED_TRACE(std::string("separator ") + separator);
    ExpectLines({"--bits", "--separator", std::string(1, separator)}, rows);
  }
}

TEST(VexoCliLines, BitsComeFirst) {
  ExpectLines({"--bits"}, {
                              {"1", "3FFF8000000000000000\t1\t1"},
                              {"", ""},
                              {"abc", "error\t'abc" + kNotANumber},
                          });
}

TEST(VexoCliLines, CommaSeparator) {
  ExpectLines({"--separator", ","}, {
                                        {"0,5", "0,5\t0,5"},
                                        {"-0,000015", "-1,5E-5\t-0,000015"},
                                        {"1,5E20", "1,5E20\t150000000000000000000"},
                                        {"1.5", "error\t'1.5" + kNotANumber},
                                    });
}

// A separator that could be read as part of a number still only stands for
// the point: the plain form is the general form's digits written out.
TEST(VexoCliLines, SeparatorThatLooksLikePartOfTheNumber) {
  ExpectLines({"--separator", "E"}, {
                                        {"1E5", "1E5\t1E5"},
                                        {"1E5e20", "1E5E20\t150000000000000000000"},
                                        {"-1E5e-5", "-1E5E-5\t-0E000015"},
                                    });
  ExpectLines({"--separator", "5"}, {{"4.5", "error\t'4.5" + kNotANumber}, {"4512", "4512\t4512"}});
}

// Without --separator the user's numeric locale gives it, read at start-up;
// --separator still wins over it.
TEST(VexoCli, TakesTheSeparatorOfTheUsersLocale) {
  const std::optional<std::string> comma = vexotest::CommaLocale();
  if (!comma) VEXO_MISSING_LOCALE("no locale with a decimal comma is installed (see locale -a)");
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"1,5", "1.5"}, "", {}, *comma);
  EXPECT_EQ(result.out, "1,5\t1,5\nerror\t'1.5" + kNotANumber + "\n");
  EXPECT_EQ(result.exitCode, 1);
  const RunResult chosen = RunProgram(VEXO_CLI_PATH, {"--separator", ".", "1.5"}, "", {}, *comma);
  EXPECT_EQ(chosen.out, "1.5\t1.5\n");
  EXPECT_EQ(chosen.exitCode, 0);
}

TEST(VexoCliLines, OptionsCombine) {
  ExpectLines({"--bits", "--separator", ","}, {{"1,5", "3FFFC000000000000000\t1,5\t1,5"}});
}

TEST(VexoCli, StandardInputGivesOneLinePerLineInTheSameOrder) {
  const RunResult result = RunCli({}, "1.5\n\nabc\n  \n-0.000015\n2");
  EXPECT_EQ(result.out, "1.5\t1.5\n\nerror\t'abc" + kNotANumber + "\nerror\t'  " + kNotANumber +
                            "\n-1.5E-5\t-0.000015\n2\t2\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST(VexoCli, ALineLongerThanTheReadBufferIsOneText) {
  const RunResult result = RunCli({}, "7\n" + std::string(200000, ' ') + "1.5\n8\n");
  EXPECT_EQ(result.out, "7\t7\n1.5\t1.5\n8\t8\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, StandardInputWithOptions) {
  const RunResult result = RunCli({"--bits", "--separator", ","}, "1\n0,5\n");
  EXPECT_EQ(result.out, "3FFF8000000000000000\t1\t1\n3FFE8000000000000000\t0,5\t0,5\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, ManyInputLinesStayAligned) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = std::to_string(i);
    input += (i % 7 == 3 ? "" : text) + "\n";
    expected += (i % 7 == 3 ? "" : text + "\t" + text) + "\n";
  }
  const RunResult result = RunCli({}, input);
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, EmptyStandardInputPrintsNothing) {
  const RunResult result = RunCli({}, "");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, DoubleDashEndsTheOptions) {
  const RunResult result = RunCli({"--", "--bits"});
  EXPECT_EQ(result.out, "error\t'--bits" + kNotANumber + "\n");
  EXPECT_EQ(result.exitCode, 1);
}

class HelpTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpTest, ExplainsTheOptionsAndTheExitStatuses) {
  const RunResult result = RunCli(GetParam(), "1\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("usage: vexo-cli", 0), 0u) << result.out;
  for (const char* word : {"--separator", "--bits", "-h, --help", "Exit status", "3 when"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
}

INSTANTIATE_TEST_SUITE_P(HelpOptions, HelpTest,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                                         std::vector<std::string>{"--bits", "-h", "1"},
                                         std::vector<std::string>{"1", "--help"}));

TEST(VexoCli, VersionIsTheProjectVersion) {
  const RunResult result = RunCli({"--version"}, "1\n");
  EXPECT_EQ(result.out, "vexo-cli " VEXO_VERSION "\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, DashHAfterDoubleDashIsAText) {
  const RunResult result = RunCli({"--", "-h"});
  EXPECT_EQ(result.out, "error\t'-h" + kNotANumber + "\n");
  EXPECT_EQ(result.exitCode, 1);
}

struct BadOptionRow {
  std::vector<std::string> arguments;
  std::string problem;
};

void PrintTo(const BadOptionRow& row, std::ostream* out) { *out << testing::PrintToString(row.arguments); }

class BadOptionTest : public testing::TestWithParam<BadOptionRow> {};

// Nothing is converted, and standard error names the problem and where to
// read more, rather than the whole usage.
TEST_P(BadOptionTest, ExitsWithTwoAndPointsToTheHelp) {
  const RunResult result = RunCli(GetParam().arguments, "1\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vexo-cli: " + GetParam().problem + "\nTry 'vexo-cli --help'.\n");
}

const std::string kControlSeparator = "--separator cannot be a control character";

INSTANTIATE_TEST_SUITE_P(
    BadOptions, BadOptionTest,
    testing::Values(BadOptionRow{{"--bogus"}, "unknown option --bogus"},
                    BadOptionRow{{"--separator"}, "--separator needs a character"},
                    BadOptionRow{{"--separator", ""}, "--separator takes exactly one byte"},
                    BadOptionRow{{"--separator", ",,"}, "--separator takes exactly one byte"},
                    BadOptionRow{{"--separator="}, "--separator takes exactly one byte"},
                    BadOptionRow{{"1", "--frobnicate"}, "unknown option --frobnicate"},
                    // An option's control bytes must not reach the terminal either.
                    BadOptionRow{{"--x\x1b[2J"}, "unknown option --x\\x1B[2J"},
                    // Separators that would split fields or lines, or hide in them.
                    BadOptionRow{{"--separator", "\t"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\n"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\r"}, kControlSeparator},
                    BadOptionRow{{"--separator=\x01"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\x1f"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\x7f"}, kControlSeparator}));

// The printable bytes next to the refused ones still work as separators.
TEST(VexoCliLines, SeparatorNextToTheControlBytes) {
  ExpectLines({"--separator", " "}, {{"1 5", "1 5\t1 5"}});
  ExpectLines({"--separator", "~"}, {{"-0~25", "-0~25\t-0~25"}});
}

// Every byte that could break a line, a field or a terminal appears as \xNN
// in the echoed text; other bytes (UTF-8 included) pass as they are.
TEST(VexoCliLines, ControlBytesAndBackslashInTheEchoedText) {
  ExpectLines({}, {
                      {"1\t5", "error\t'1\\x095" + kNotANumber},
                      // A TAB at either end of the text as well, keeping the line's one TAB.
                      {"\t1", "error\t'\\x091" + kNotANumber},
                      {"1\t", "error\t'1\\x09" + kNotANumber},
                      {"1\n5", "error\t'1\\x0A5" + kNotANumber},
                      {"1.5\r", "error\t'1.5\\x0D" + kNotANumber},
                      {"\x1b[31mred", "error\t'\\x1B[31mred" + kNotANumber},
                      {"\x01\x1f\x7f", "error\t'\\x01\\x1F\\x7F" + kNotANumber},
                      {"1\\5", "error\t'1\\x5C5" + kNotANumber},
                      {"\\x09", "error\t'\\x5Cx09" + kNotANumber},
                      {" ~\x80\xc3\xa9", "error\t' ~\x80\xc3\xa9" + kNotANumber},
                      {"1.5", "1.5\t1.5"},
                      // Which message applies is decided on the text itself,
                      // not on its four times longer escaped form.
                      {std::string(4058, '\t'), "error\t'" + [] {
                         std::string escaped;
                         for (int i = 0; i < 4058; ++i) escaped += "\\x09";
                         return escaped;
                       }() + kNotANumber},
                      {std::string(4059, '\t'), "error\tFormat result longer than 4096 characters"},
                  });
}

TEST(VexoCli, StandardInputControlBytesKeepOneLinePerLine) {
  const RunResult result = RunCli({}, std::string("a\tb\n1\0" "5\n\x1b]0;x\x07\n\\\n2\n", 19));
  EXPECT_EQ(result.out, "error\t'a\\x09b" + kNotANumber + "\nerror\t'1\\x005" + kNotANumber +
                            "\nerror\t'\\x1B]0;x\\x07" + kNotANumber + "\nerror\t'\\x5C" + kNotANumber +
                            "\n2\t2\n");
  EXPECT_EQ(result.exitCode, 1);
}

struct LineEndRow {
  std::string label;
  std::string input;
  std::string output;
};

void PrintTo(const LineEndRow& row, std::ostream* out) { *out << row.label; }

class LineEndTest : public testing::TestWithParam<LineEndRow> {};

TEST_P(LineEndTest, OneCrBeforeTheLfBelongsToTheLineEnd) {
  const RunResult result = RunCli({}, GetParam().input);
  EXPECT_EQ(result.out, GetParam().output);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, LineEndTest,
    testing::Values(
        LineEndRow{"CrLf", "1.5\r\n-2\r\n", "1.5\t1.5\n-2\t-2\n"},
        LineEndRow{"EmptyCrLfLineStaysEmpty", "1\r\n\r\n2\r\n", "1\t1\n\n2\t2\n"},
        LineEndRow{"MixedLineEnds", "1\n2\r\n3", "1\t1\n2\t2\n3\t3\n"},
        LineEndRow{"OnlyOneCrGoes", "1.5\r\r\n", "error\t'1.5\\x0D" + kNotANumber + "\n"},
        LineEndRow{"CrInsideTheLineStays", "1\r5\r\n", "error\t'1\\x0D5" + kNotANumber + "\n"},
        // Without its LF a final CR is not a line end.
        LineEndRow{"FinalCrWithoutLf", "7\r\n1.5\r", "7\t7\nerror\t'1.5\\x0D" + kNotANumber + "\n"},
        // Reads take 65536 bytes: here the CR ends the first one and the LF
        // begins the next, then both end it.
        LineEndRow{"CrEndsARead", std::string(65534, ' ') + "9\r\n8\r\n", "9\t9\n8\t8\n"},
        LineEndRow{"CrLfEndsARead", std::string(65533, ' ') + "9\r\n8\r\n", "9\t9\n8\t8\n"}),
    [](const testing::TestParamInfo<LineEndRow>& info) { return info.param.label; });

struct FailureRow {
  std::string label;
  std::vector<std::string> arguments;
  std::string input;
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.label; }

class WriteFailureTest : public testing::TestWithParam<FailureRow> {};

// A full disk must not pass for success: the message names the reason and the
// status is neither a conversion's (0, 1) nor an option's (2).
TEST_P(WriteFailureTest, ExitsWithThreeAndTheReason) {
  const RunResult result = RunProgram(VEXO_CLI_PATH, GetParam().arguments, GetParam().input, {"", "/dev/full"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err, "vexo-cli: write error: No space left on device\n");
}

std::string ManyLines() {
  std::string lines;
  for (int i = 0; i < 30000; ++i) lines += std::to_string(i) + "\n";
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    WriteFailures, WriteFailureTest,
    testing::Values(FailureRow{"OneArgument", {"1.5"}, ""},
                    FailureRow{"RejectedArgument", {"abc"}, ""},
                    FailureRow{"OneInputLine", {}, "1.5\n"},
                    // More than one buffer's worth: the failure shows before the end.
                    FailureRow{"ManyInputLines", {}, ManyLines()},
                    FailureRow{"Help", {"--help"}, ""}, FailureRow{"ShortHelp", {"-h"}, ""}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.label; });

TEST(VexoCli, UnreadableStandardInputExitsWithThree) {
  const RunResult result = RunProgram(VEXO_CLI_PATH, {}, "", {"/", ""});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vexo-cli: standard input: Is a directory\n");
  EXPECT_EQ(result.exitCode, 3);
}

// With TEXTs given, standard input is not read, so it cannot fail.
TEST(VexoCli, ArgumentsLeaveStandardInputUnread) {
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"2"}, "", {"/", ""});
  EXPECT_EQ(result.out, "2\t2\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
