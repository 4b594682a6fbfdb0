/*
 * Turns the program's arguments into a CommandLine and builds the texts that explain them.
 * ParseCommandLine goes through the arguments once, stores the program's own options and steps
 * over Qt's, whose values it does not keep. Whatever is neither becomes one message in the error
 * field. Nothing is printed here: the caller acts on the result, and both text functions share the
 * same usage line.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Options QGuiApplication, QApplication and the xcb platform read and take
// out of the arguments themselves (Qt accepts them with one or two dashes).
constexpr std::array<std::string_view, 14> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "display", "geometry",
    "style", "stylesheet", "session", "name"};
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb",
                                                      "dograb", "sync"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string_view WithoutDashes(std::string_view argument) {
  // The argument must begin with a dash. "-style" and "--style" both give "style"; a lone "-"
  // gives an empty name, which is in neither list and so is reported as unknown.
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument;
}

std::string UsageLine(const std::string& fileName) {
  return "usage: " + fileName + " [--show=normal|minimized|maximized] [Qt options]\n";
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  constexpr std::string_view kShow = "--show=";
  CommandLine result;
  // The first error ends the loop, so later arguments cannot replace its message. Help and version
  // do not end it: "--help --bogus" returns with both help and error set. Of several --show
  // options the last one counts.
  for (int i = 1; i < argc && result.error.empty(); ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      result.help = true;
    } else if (argument == "--version") {
      result.version = true;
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
    } else if (argument.starts_with('-')) {
      const std::string_view name = WithoutDashes(argument);
      // The value is skipped unseen, whatever it looks like: in "-style --help" the second word
      // belongs to -style and does not set help.
      if (Contains(kQtOptionsWithValue, name)) {
        // Qt's own; its value is the next argument.
        if (++i == argc) result.error = "option '" + std::string(argument) + "' needs a value";
      } else if (!Contains(kQtFlags, name)) {
        result.error = "unknown option '" + std::string(argument) + "'";
      }
    } else {
      result.error = "unexpected argument '" + std::string(argument) + "'";
    }
  }
  return result;
}

std::string UsageText(const std::string& title, const std::string& fileName) {
  return title +
         ": shows a typed number in its general form and as a plain decimal.\n"
         "\n" +
         UsageLine(fileName) +
         "\n"
         "  --show=MODE  how the window first appears (normal by default)\n"
         "  -h, --help   show this text\n"
         "  --version    show the version\n"
         "\n"
         "Qt's own options (-platform, -display, -style ...) are passed on to Qt.\n"
         "\n"
         "Exit status: 0 when the window was closed (also on SIGTERM, SIGHUP or\n"
         "SIGINT), 1 when the program could not start, 2 for bad options.\n";
}

std::string UsageErrorText(const std::string& fileName, const std::string& problem) {
  return fileName + ": " + problem + "\n" + UsageLine(fileName) + "Try '" + fileName + " --help'.\n";
}
