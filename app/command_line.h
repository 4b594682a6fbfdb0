#pragma once
// The program's own options. Linux has no start-up show command, so
// --show=normal|minimized|maximized stands in for it. Every other argument is
// left to Qt (-platform, -display and the like).
#include <string>

enum class ShowCommand { Normal, Minimized, Maximized };

struct CommandLine {
  ShowCommand show = ShowCommand::Normal;
  bool help = false;
  std::string error;  // non-empty: the arguments cannot be used
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text; title names the program as its error boxes do.
std::string UsageText(const std::string& title, const std::string& fileName);
