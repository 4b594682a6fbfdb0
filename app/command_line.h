#pragma once
// The program's own options. Linux has no start-up show command, so
// --show=normal|minimized|maximized stands in for it. Qt's documented
// options (-platform, -display, -style and the like) are left to Qt; anything
// else is a usage error.
#include <string>

enum class ShowCommand { Normal, Minimized, Maximized };

struct CommandLine {
  ShowCommand show = ShowCommand::Normal;
  bool help = false;
  bool version = false;
  std::string error;  // non-empty: the arguments cannot be used
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text; title names the program as its error boxes do.
std::string UsageText(const std::string& title, const std::string& fileName);

// What a usage error prints on standard error before the process ends with 2.
std::string UsageErrorText(const std::string& fileName, const std::string& problem);
