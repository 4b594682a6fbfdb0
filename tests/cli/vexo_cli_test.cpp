// vexo-cli as a script sees it: the lines it prints, and how it exits.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "locales.h"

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

TEST(VexoCliLines, GeneralAndPlainFormOrTheMessage) {
  ExpectLines({}, {
                      {"1.5", "1.5\t1.5"},
                      {"  -1.5  ", "-1.5\t-1.5"},
                      {"-0.000015", "-1.5E-5\t-0.000015"},
                      {"-5", "-5\t-5"},
                      {"123456789012345678", "1.23456789012346E17\t123456789012346000"},
                      {"1e300", "1E300\t1" + std::string(300, '0')},
                      {"0.000099999999999999995", "0.0001\t0.0001"},
                      {"9999999999999995", "1E16\t10000000000000000"},
                      {"4e-4951", "0\t0"},
                      {"", ""},
                      {"2/3", "error\t'2/3" + kNotANumber},
                      {"abc", "error\t'abc" + kNotANumber},
                      {" x ", "error\t' x " + kNotANumber},
                      {"--1", "error\t'--1" + kNotANumber},
                      {"1e4933", "error\t'1e4933" + kNotANumber},
                      {"1,5", "error\t'1,5" + kNotANumber},
                      {std::string(4059, 'x'), "error\tFormat result longer than 4096 characters"},
                  });
}

std::string Zeros(std::size_t count) { return std::string(count, '0'); }

// Every documented example row, end to end: values given as the decimal
// number they stand for, texts as typed.
TEST(VexoCliExamples, GeneralForms) {
  ExpectLines({}, {
                      {"0", "0\t0"},
                      {"-0", "0\t0"},
                      {"1E-4940", "0\t0"},
                      {"1", "1\t1"},
                      {"-1.5", "-1.5\t-1.5"},
                      {"100", "100\t100"},
                      {"12.5", "12.5\t12.5"},
                      {"0.333333333333333333333", "0.333333333333333\t0.333333333333333"},
                      {"0.666666666666666666667", "0.666666666666667\t0.666666666666667"},
                      {"3.14159265358979323846", "3.14159265358979\t3.14159265358979"},
                      {"0.001", "0.001\t0.001"},
                      {"0.0001", "0.0001\t0.0001"},
                      {"0.00012345", "0.00012345\t0.00012345"},
                      {"0.000123456789012345678", "0.000123456789012346\t0.000123456789012346"},
                      {"0.00009999", "9.999E-5\t0.00009999"},
                      {"1E-5", "1E-5\t0.00001"},
                      {"1.5E-5", "1.5E-5\t0.000015"},
                      {"-0.000015", "-1.5E-5\t-0.000015"},
                      {"0.000099999999999999995", "0.0001\t0.0001"},
                      {"123456789012345.6", "123456789012346\t123456789012346"},
                      {"1E14", "100000000000000\t100000000000000"},
                      {"999999999999999", "999999999999999\t999999999999999"},
                      {"999999999999999.4", "999999999999999\t999999999999999"},
                      {"999999999999999.5", "1E15\t1000000000000000"},
                      {"1E15", "1E15\t1000000000000000"},
                      {"1234567890123456", "1.23456789012346E15\t1234567890123460"},
                      {"9999999999999995", "1E16\t10000000000000000"},
                      {"123456789012345678", "1.23456789012346E17\t123456789012346000"},
                      {"0.1234567890123455", "0.123456789012346\t0.123456789012346"},
                      {"0.1234567890123454997", "0.123456789012346\t0.123456789012346"},
                      {"1E300", "1E300\t1" + Zeros(300)},
                      {"1E-300", "1E-300\t0." + Zeros(299) + "1"},
                      {"-2.5E-300", "-2.5E-300\t-0." + Zeros(299) + "25"},
                      {"9.99999999999E-206", "9.99999999999E-206\t0." + Zeros(205) + "999999999999"},
                      {"1.18973149535723176502e4932", "1.18973149535723E4932\t118973149535723" + Zeros(4918)},
                      {"3.36210314311209350626e-4932",
                       "3.36210314311209E-4932\t0." + Zeros(4931) + "336210314311209"},
                  });
  ExpectLines({"--separator", ","}, {
                                        {"0,5", "0,5\t0,5"},
                                        {"-0,000015", "-1,5E-5\t-0,000015"},
                                    });
}

TEST(VexoCliExamples, ParsedValues) {
  ExpectLines({"--bits"},
              {
                  {"1.5", "3FFFC000000000000000\t1.5\t1.5"},
                  {"  -1.5  ", "BFFFC000000000000000\t-1.5\t-1.5"},
                  {"+7", "4001E000000000000000\t7\t7"},
                  {"00012", "4002C000000000000000\t12\t12"},
                  {"5.", "4001A000000000000000\t5\t5"},
                  {".5", "3FFE8000000000000000\t0.5\t0.5"},
                  {".", "00000000000000000000\t0\t0"},
                  {"-.", "80000000000000000000\t0\t0"},
                  {"-0", "80000000000000000000\t0\t0"},
                  {"1e", "3FFF8000000000000000\t1\t1"},
                  {"1E+", "3FFF8000000000000000\t1\t1"},
                  {"1e-", "3FFF8000000000000000\t1\t1"},
                  {"1.e3", "4008FA00000000000000\t1000\t1000"},
                  {".e3", "00000000000000000000\t0\t0"},
                  {"1e-04999", "00000000000000000000\t0\t0"},
                  {"1e4932", "7FFED72CB2A95C7EF6CD\t1E4932\t1" + Zeros(4932)},
                  {"1.18e4932", "7FFEFDE7F18A68067524\t1.18E4932\t118" + Zeros(4930)},
                  {"4e-4951", "00000000000000000001\t0\t0"},
                  {"1e-4951", "00000000000000000000\t0\t0"},
                  {"1e33", "406CC5371912364CE306\t1E33\t1" + Zeros(33)},
                  {"1e400", "452FDA763FC8CB9FF9E5\t1E400\t1" + Zeros(400)},
                  {"12345678901234567890123", "4048A750AD939D9C5091\t1.23456789012346E22\t12345678901234600000000"},
                  {"1" + Zeros(4932), "7FFED72CB2A95C7EF6CD\t1E4932\t1" + Zeros(4932)},
                  {"0." + Zeros(121) + "1e-4999", "00000000000000000000\t0\t0"},
                  {"0." + Zeros(4900) + std::string(220, '1'), "00000000000000000000\t0\t0"},
              });
  std::vector<LineRow> rejected;
  for (const std::string& text :
       {std::string("1e-5000"), std::string("1.19e4932"), std::string("1e4933"), std::string(4933, '9'),
        "2" + Zeros(4932), "0." + std::string(4940, '9'), std::string(" "), std::string("-"), std::string("+"),
        std::string("- 5"), std::string("+-1"), std::string("--1"), std::string("e5"), std::string("1 e5"),
        std::string("1e+-5"), std::string("1.5."), std::string("1d5"), std::string("0x10"), std::string("1,5"),
        std::string("INF"), std::string("NAN"), std::string("abc"),
        std::string(" x "), std::string(4058, 'x')}) {
    // Past 4058 characters the quoted text would make the message too long.
    rejected.push_back({text, text.size() <= 4058 ? "error\t'" + text + kNotANumber
                                                  : "error\tFormat result longer than 4096 characters"});
  }
  rejected.push_back({std::string(4059, 'x'), "error\tFormat result longer than 4096 characters"});
  // The message writes a TAB of the text as \x09, keeping the line's one TAB.
  rejected.push_back({"\t1", "error\t'\\x091" + kNotANumber});
  rejected.push_back({"1\t", "error\t'1\\x09" + kNotANumber});
  ExpectLines({}, rejected);
  ExpectLines({"--separator", ","}, {
                                        {"1,5", "1,5\t1,5"},
                                        {"1.5", "error\t'1.5" + kNotANumber},
                                    });
}

TEST(VexoCliExamples, PlainForms) {
  ExpectLines({}, {
                      {"0", "0\t0"},
                      {"42", "42\t42"},
                      {"-0.5", "-0.5\t-0.5"},
                      {"3.14159265358979", "3.14159265358979\t3.14159265358979"},
                      {"0.0001", "0.0001\t0.0001"},
                      {"-0.000123", "-0.000123\t-0.000123"},
                      {"999999999999999", "999999999999999\t999999999999999"},
                      {"1E-5", "1E-5\t0.00001"},
                      {"1.5E-5", "1.5E-5\t0.000015"},
                      {"-1E-5", "-1E-5\t-0.00001"},
                      {"-1.5E-5", "-1.5E-5\t-0.000015"},
                      {"9.999E-5", "9.999E-5\t0.00009999"},
                      {"2.5E-7", "2.5E-7\t0.00000025"},
                      {"1.23456789012346E-10", "1.23456789012346E-10\t0.000000000123456789012346"},
                      {"-7.5E-30", "-7.5E-30\t-0.0000000000000000000000000000075"},
                      {"1E15", "1E15\t1000000000000000"},
                      {"-1E15", "-1E15\t-1000000000000000"},
                      {"1E16", "1E16\t10000000000000000"},
                      {"1.5E20", "1.5E20\t150000000000000000000"},
                      {"-1.5E20", "-1.5E20\t-150000000000000000000"},
                      {"1.23456789012345E15", "1.23456789012345E15\t1234567890123450"},
                      {"1.23456789012346E17", "1.23456789012346E17\t123456789012346000"},
                      {"-1.23456789012346E17", "-1.23456789012346E17\t-123456789012346000"},
                      {"9.87654321E25", "9.87654321E25\t98765432100000000000000000"},
                      {"1E300", "1E300\t1" + Zeros(300)},
                  });
}

TEST(VexoCliLines, BitsComeFirst) {
  ExpectLines({"--bits"}, {
                              {"1", "3FFF8000000000000000\t1\t1"},
                              {"-0", "80000000000000000000\t0\t0"},
                              {"-1.5", "BFFFC000000000000000\t-1.5\t-1.5"},
                              {"4e-4951", "00000000000000000001\t0\t0"},
                              {"1e33", "406CC5371912364CE306\t1E33\t1" + std::string(33, '0')},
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
