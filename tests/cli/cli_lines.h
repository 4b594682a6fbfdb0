#pragma once
// vexo-cli run from the tests: a run, and a table of texts checked against
// the lines they give.
#include <string>
#include <vector>

#include "cli_run.h"
#include "numtext/extended.h"

namespace vexotest {

RunResult RunCli(const std::vector<std::string>& arguments, const std::string& input = "");

struct LineRow {
  std::string text;
  std::string line;  // without "\n"
};

// Converts all texts of a table in one run (each run of a sanitized build
// takes a while to start), two where the system cannot pass some text as an
// argument, and checks each line against its row.
void ExpectLines(const std::vector<std::string>& options, const std::vector<LineRow>& rows);

// The output's lines, without their "\n".
std::vector<std::string> Lines(const std::string& output);

// Compares two outputs line by line, showing the first few lines that differ
// rather than two long outputs whole.
void ExpectSameLines(const std::string& output, const std::string& expected);

// The bits as vexo-cli prints them: 20 hex digits, sign and exponent first.
std::string HexText(numtext::Extended x);

}  // namespace vexotest
