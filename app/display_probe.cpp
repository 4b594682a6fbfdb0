#include "display_probe.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell_exceptions.h"

namespace {

// Qt reads its options with one or two leading dashes.
const char* OptionValue(int argc, const char* const* argv, std::string_view name) {
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == name) return argv[i + 1];
  }
  return nullptr;
}

std::vector<std::string> PlatformCandidates(int argc, const char* const* argv) {
  std::string platforms;
  if (const char* option = OptionValue(argc, argv, "-platform")) {
    platforms = option;
  } else if (const char* variable = std::getenv("QT_QPA_PLATFORM"); variable && *variable) {
    platforms = variable;
  } else {
    return {"xcb", "wayland"};
  }
  // "name:arguments;fallback:arguments"
  std::vector<std::string> names;
  std::string_view rest = platforms;
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(';'));
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    names.emplace_back(entry.substr(0, entry.find(':')));
  }
  return names;
}

bool XServerAnswers(const char* displayName) {
  xcb_connection_t* connection = xcb_connect(displayName, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

void CheckDisplay(int argc, const char* const* argv) {
  const char* xDisplay = OptionValue(argc, argv, "-display");
  if (xDisplay == nullptr) xDisplay = std::getenv("DISPLAY");
  bool triedX = false;
  for (const std::string& name : PlatformCandidates(argc, argv)) {
    if (name == "xcb") {
      triedX = true;
      if (xDisplay != nullptr && *xDisplay != '\0' && XServerAnswers(xDisplay)) return;
    } else if (name.starts_with("wayland")) {
      if (EnvironmentSet("WAYLAND_DISPLAY")) return;
    } else {
      return;
    }
  }
  if (triedX && xDisplay != nullptr && *xDisplay != '\0')
    throw ENoDisplay("Cannot open display \"" + std::string(xDisplay) + "\"");
  throw ENoDisplay("No display to show the window on (DISPLAY is not set)");
}
