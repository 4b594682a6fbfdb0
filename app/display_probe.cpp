/*
 * Finds out whether a display server can be reached by connecting to it and closing the connection
 * at once. CheckDisplay takes the platform names in order, from the -platform option, else from
 * QT_QPA_PLATFORM, else xcb and then wayland. It returns at the first one that answers or that it
 * has no test for, and throws ENoDisplay when the list runs out.
 */
#include "display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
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
  // Stops one short of the end, because an option in last place has no value to return.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    // One of two dashes is dropped, so "--display" matches the name "-display" that callers pass.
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
    // For "wayland:x;xcb" the first entry is "wayland:x", 9 characters; 10 are removed with the
    // semicolon, which leaves "xcb". The last entry has no semicolon after it, so min keeps the
    // removal within the text.
    const std::string_view entry = rest.substr(0, rest.find(';'));
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    names.emplace_back(entry.substr(0, entry.find(':')));
  }
  return names;
}

bool XServerAnswers(const char* displayName) {
  xcb_connection_t* connection = xcb_connect(displayName, nullptr);
  // xcb_connect reports failure through the connection's error state, not by a null pointer, and
  // even a failed connection must be released with xcb_disconnect.
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

const char* NonEmpty(const char* value) { return value != nullptr && *value != '\0' ? value : nullptr; }

// Where a Wayland client connects: WAYLAND_DISPLAY (default "wayland-0"),
// relative to XDG_RUNTIME_DIR unless it is a path.
bool WaylandAnswers(const char* displayName) {
  std::string path = displayName;
  if (!path.starts_with('/')) {
    const char* runtimeDir = NonEmpty(std::getenv("XDG_RUNTIME_DIR"));
    if (runtimeDir == nullptr) return false;
    path = std::string(runtimeDir) + "/" + path;
  }
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // A path as long as sun_path is refused too: the zeroed address must keep at least one byte
  // after the copied path as its terminator.
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

std::string XFailure(const char* xDisplay) {
  if (xDisplay == nullptr) return "No display to show the window on (DISPLAY is not set)";
  return "Cannot open display \"" + std::string(xDisplay) + "\"";
}

std::string WaylandFailure(const char* waylandDisplay) {
  if (waylandDisplay == nullptr)
    return "No Wayland display to show the window on (WAYLAND_DISPLAY is not set)";
  return "Cannot connect to Wayland display \"" + std::string(waylandDisplay) + "\"";
}

}  // namespace

void CheckDisplay(int argc, const char* const* argv) {
  const char* xDisplay = OptionValue(argc, argv, "-display");
  if (xDisplay == nullptr) xDisplay = std::getenv("DISPLAY");
  // An empty value counts as unset. The option has already been chosen by now, so an empty
  // -display does not fall back to DISPLAY.
  xDisplay = NonEmpty(xDisplay);
  const char* waylandDisplay = NonEmpty(std::getenv("WAYLAND_DISPLAY"));
  // The report names what the first platform tried lacked.
  std::string failure;
  for (const std::string& name : PlatformCandidates(argc, argv)) {
    if (name == "xcb") {
      if (xDisplay != nullptr && XServerAnswers(xDisplay)) return;
      if (failure.empty()) failure = XFailure(xDisplay);
    } else if (name.starts_with("wayland")) {
      // The default socket is tried even with WAYLAND_DISPLAY unset, but the failure text gets the
      // null pointer and then says that the variable is not set.
      if (WaylandAnswers(waylandDisplay ? waylandDisplay : "wayland-0")) return;
      if (failure.empty()) failure = WaylandFailure(waylandDisplay);
    } else {
      return;
    }
  }
  throw ENoDisplay(failure);
}
