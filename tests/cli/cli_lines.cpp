/*
 * Checks vexo-cli by running it and comparing what it prints with expected lines. ExpectLines
 * splits a table between the command line and standard input, runs each part that has rows, and
 * matches output to rows by position. Mismatches go to GoogleTest, whose ASSERT macros leave only
 * the function they stand in, so a fatal failure in the first run does not stop the second.
 */
#include "cli_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "extended_values.h"

namespace vexotest {

RunResult RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  return RunProgram(VEXO_CLI_PATH, arguments, input);
}

// "a\n\nb\n" gives "a", "" and "b": an empty line is kept, and the final LF starts no further
// line.
std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  for (std::size_t begin = 0, end; begin < output.size(); begin = end + 1) {
    end = output.find('\n', begin);
    lines.push_back(output.substr(begin, end - begin));
  }
  return lines;
}

void ExpectSameLines(const std::string& output, const std::string& expected) {
  if (output == expected) return;
  const std::vector<std::string> lines = Lines(output);
  const std::vector<std::string> expectedLines = Lines(expected);
  // Not fatal, so with a line missing or extra the length both share is still compared below.
  EXPECT_EQ(lines.size(), expectedLines.size()) << "lines";
  int shown = 0;
  for (std::size_t i = 0; i < std::min(lines.size(), expectedLines.size()) && shown < 5; ++i) {
    if (lines[i] != expectedLines[i]) {
      ADD_FAILURE() << "line " << i + 1 << ": " << testing::PrintToString(lines[i].substr(0, 200)) << ", expected "
                    << testing::PrintToString(expectedLines[i].substr(0, 200));
      ++shown;
    }
  }
  EXPECT_TRUE(shown > 0 || output.ends_with('\n') == expected.ends_with('\n')) << "the last line's LF";
}

namespace {

// One run's lines against the rows converted in it.
void ExpectRunLines(const RunResult& result, const std::vector<const LineRow*>& rows) {
  bool anyRejected = false;
  // The expected rows, not the output, decide the status: one line starting with "error\t" makes
  // it 1.
  for (const LineRow* row : rows) anyRejected |= row->line.rfind("error\t", 0) == 0;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, anyRejected ? 1 : 0);
  ASSERT_FALSE(result.out.empty());
  ASSERT_EQ(result.out.back(), '\n');
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(lines[i], rows[i]->line) << "for " << testing::PrintToString(rows[i]->text);
  }
}

}  // namespace

void ExpectLines(const std::vector<std::string>& options, const std::vector<LineRow>& rows) {
  // A text the system cannot pass as an argument goes through standard
  // input, in a run of its own.
  std::vector<std::string> arguments = options;
  std::vector<const LineRow*> argumentRows;
  std::string input;
  std::vector<const LineRow*> inputRows;
  for (const LineRow& row : rows) {
    if (CanBeAnArgument(row.text)) {
      arguments.push_back(row.text);
      argumentRows.push_back(&row);
    } else {
      // An LF would split the text into two input lines, and a final CR would merge with the added
      // LF into a CR LF line end.
      ASSERT_TRUE(row.text.find('\n') == std::string::npos && !row.text.ends_with('\r'))
          << "neither an argument nor a line: " << testing::PrintToString(row.text);
      input += row.text + "\n";
      inputRows.push_back(&row);
    }
  }
  if (!argumentRows.empty()) ExpectRunLines(RunCli(arguments), argumentRows);
  if (!inputRows.empty()) ExpectRunLines(RunCli(options, input), inputRows);
}

std::string HexText(numtext::Extended x) {
  std::string hex = HexBits(x);
  // Index 4 is just after the four sign and exponent digits.
  hex.erase(4, 1);
  return hex;
}

}  // namespace vexotest
