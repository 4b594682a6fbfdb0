// vexo-cli as a script sees it: the lines it prints, and how it exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"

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

TEST(VexoCli, HelpExplainsTheOptions) {
  const RunResult result = RunCli({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("--separator"), std::string::npos);
  EXPECT_NE(result.out.find("--bits"), std::string::npos);
}

class BadOptionTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadOptionTest, ExitsWithTwoAndUsageOnStandardError) {
  const RunResult result = RunCli(GetParam(), "1\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("usage"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadOptions, BadOptionTest,
    testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--separator"},
                    std::vector<std::string>{"--separator", ""}, std::vector<std::string>{"--separator", ",,"},
                    std::vector<std::string>{"1", "--frobnicate"}));

}  // namespace
