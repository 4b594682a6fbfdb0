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
// separator. (Windows keeps the user's locale in its settings instead; wine
// makes them from LC_ALL when it starts the test.) The arguments are UTF-8.
RunResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                     const std::string& input = "", const StreamFiles& files = {},
                     const std::string& localeAll = "C");

// Whether the system can pass text as one argument: any text without a NUL,
// and on Windows, whose arguments are UTF-16, only valid UTF-8.
bool CanBeAnArgument(const std::string& text);

// A standard stream that fails, and vexo-cli's message for the failure. Each
// system has its own: cli_run_posix.cpp, cli_run_windows.cpp.
struct FailingStream {
  StreamFiles files;
  std::string message;
};
// Standard input that cannot be read: a directory.
FailingStream UnreadableInput();
// Standard output that every write fails on: the full device; on Windows,
// which has none, a pipe whose reading end is closed.
FailingStream UnwritableOutput();

}  // namespace vexotest
