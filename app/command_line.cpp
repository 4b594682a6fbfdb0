#include "command_line.h"

#include <string_view>

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  constexpr std::string_view kShow = "--show=";
  CommandLine result;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      result.help = true;
    } else if (argument.starts_with(kShow)) {
      const std::string_view mode = argument.substr(kShow.size());
      if (mode == "normal") {
        result.show = ShowCommand::Normal;
      } else if (mode == "minimized") {
        result.show = ShowCommand::Minimized;
      } else if (mode == "maximized") {
        result.show = ShowCommand::Maximized;
      } else {
        result.error = "unknown show mode '" + std::string(mode) +
                       "' (expected normal, minimized or maximized)";
      }
    }
  }
  return result;
}

std::string UsageText(const std::string& title, const std::string& fileName) {
  return title +
         ": shows a typed number in its general form and as a plain decimal.\n"
         "\n"
         "usage: " + fileName + " [--show=normal|minimized|maximized] [Qt options]\n"
         "\n"
         "  --show=MODE  how the window first appears (normal by default)\n"
         "  --help       show this text\n"
         "\n"
         "Exit status: 0 when the window was closed, 1 when the program could not\n"
         "start, 2 for bad options.\n";
}
