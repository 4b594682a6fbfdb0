#pragma once
// Runs a program with given arguments and standard input, and collects what
// it writes and how it ends.
#include <string>
#include <vector>

namespace vexotest {

struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 when it did not exit normally
};

// Files opened in place of the child's standard input (read-only, so a
// directory works) or standard output; empty for the usual temporary files.
// They are opened before exec, so a wrapper script or emulator passes them on.
struct StreamFiles {
  std::string input;
  std::string output;
};

// The environment is the test's own with LC_ALL set to localeAll, "C" unless
// a test asks for another, so that the user's locale does not choose the
// separator.
RunResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                     const std::string& input = "", const StreamFiles& files = {},
                     const std::string& localeAll = "C");

}  // namespace vexotest
