#include "startup.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "application.h"

namespace {

// --- Options ---------------------------------------------------------------
// --show=normal|minimized|maximized says how the window first appears. Qt's
// documented options (-platform, -display, -style and the like) are left to
// Qt; anything else is a usage error.

struct CommandLine {
  ShowCommand show = ShowCommand::Normal;
  bool help = false;
  bool version = false;
  std::string error;  // non-empty: the arguments cannot be used
};

// Options QGuiApplication, QApplication and the xcb platform read and take
// out of the arguments themselves.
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

// Qt reads its options with one or two leading dashes; empty for an
// argument that is no option.
std::string_view OptionName(std::string_view argument) {
  if (!argument.starts_with('-')) return {};
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  constexpr std::string_view kShow = "--show=";
  CommandLine result;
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
      const std::string_view name = OptionName(argument);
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

std::string UsageLine(const std::string& fileName) {
  return "usage: " + fileName + " [--show=normal|minimized|maximized] [Qt options]\n";
}

// The --help text; title names the program as its error boxes do.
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

// What a usage error prints on standard error before the process ends with 2.
std::string UsageErrorText(const std::string& fileName, const std::string& problem) {
  return fileName + ": " + problem + "\n" + UsageLine(fileName) + "Try '" + fileName + " --help'.\n";
}

// --- Display check -----------------------------------------------------------
// Qt aborts the process when its platform cannot start. To end with the
// start-up failure report instead, the program first asks whether the
// platform that Qt will pick has a display to talk to.

// The platform Qt would start needs a display server and none answers.
class ENoDisplay : public numtext::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "ENoDisplay"; }
};

const char* OptionValue(int argc, const char* const* argv, std::string_view name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (OptionName(argv[i]) == name) return argv[i + 1];
  return nullptr;
}

std::vector<std::string> PlatformCandidates(int argc, const char* const* argv) {
  std::string platforms;
  if (const char* option = OptionValue(argc, argv, "platform")) {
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

// Throws ENoDisplay when every platform that Qt would try (from -platform,
// QT_QPA_PLATFORM or its default) needs a display server and none answers.
// Platforms that need none, such as offscreen, always pass.
void CheckDisplay(int argc, const char* const* argv) {
  const char* xDisplay = OptionValue(argc, argv, "display");
  if (xDisplay == nullptr) xDisplay = std::getenv("DISPLAY");
  xDisplay = NonEmpty(xDisplay);
  const char* waylandDisplay = NonEmpty(std::getenv("WAYLAND_DISPLAY"));
  // The report names what the first platform tried lacked.
  std::string failure;
  for (const std::string& name : PlatformCandidates(argc, argv)) {
    if (name == "xcb") {
      if (xDisplay != nullptr && XServerAnswers(xDisplay)) return;
      if (failure.empty()) failure = XFailure(xDisplay);
    } else if (name.starts_with("wayland")) {
      if (WaylandAnswers(waylandDisplay ? waylandDisplay : "wayland-0")) return;
      if (failure.empty()) failure = WaylandFailure(waylandDisplay);
    } else {
      return;
    }
  }
  throw ENoDisplay(failure);
}

// --- Start-up failure report ------------------------------------------------
// A failure that leaves the program's entry before or while the window is
// made: a box captioned "Application Error", or standard error when there is
// no display to show a box on. The process then ends with code 1.

struct CodeLocation {
  std::string moduleFileName;  // after the last "/"
  std::uintptr_t offset = 0;   // of the code within that module
};

std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Where code lies: the module that holds it and the offset from the
// module's load address.
CodeLocation LocateCode(const void* code) {
  Dl_info info{};
  if (dladdr(code, &info) == 0 || info.dli_fbase == nullptr) return {};
  Dl_info ownModule{};
  dladdr(reinterpret_cast<const void*>(&LocateCode), &ownModule);
  // For the program itself the loader only knows argv[0]; the system knows its file.
  const std::string path = info.dli_fbase == ownModule.dli_fbase
                               ? ProgramFilePath().toStdString()
                               : std::string(info.dli_fname ? info.dli_fname : "");
  return {FileNameOf(path), reinterpret_cast<std::uintptr_t>(code) -
                                reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
}

// "Exception <class> in module <file> at <offset>.\n<message>", the offset as
// (at least) eight upper-case hexadecimal digits, and a "." after a non-empty
// message that does not end in one.
std::string StartupFailureText(const ExceptionInfo& failure, const CodeLocation& location) {
  char offset[2 * sizeof(std::uintptr_t) + 1];
  std::snprintf(offset, sizeof offset, "%08llX", static_cast<unsigned long long>(location.offset));
  std::string text = "Exception " + failure.className + " in module " + location.moduleFileName +
                     " at " + offset + ".\n" + failure.message;
  if (!failure.message.empty() && failure.message.back() != '.') text += '.';
  return text;
}

void ReportStartupFailure(const std::string& text) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                  QString::fromStdString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// Call inside a catch block: reports the exception being handled as a
// failure of the code at code.
int ReportFailureAt(const void* code) {
  ReportStartupFailure(StartupFailureText(DescribeCurrentException(), LocateCode(code)));
  return 1;
}

QtMessageHandler qtHandler = nullptr;

// Qt ends the process with abort() when its platform cannot start (no such
// plugin, a display that refuses); the start-up report and exit code 1 are
// given instead. There is no window to show a box in, so it goes to stderr.
void ReportQtFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (qtHandler != nullptr) qtHandler(type, context, message);
    return;
  }
  const ExceptionInfo failure{"EPlatformError", message.trimmed().toStdString(), false};
  std::fprintf(stderr, "%s\n",
               StartupFailureText(failure, LocateCode(reinterpret_cast<const void*>(&RunProgram))).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int RunProgram(int argc, char** argv, int (*program)(TApplication& application)) {
  const CommandLine options = ParseCommandLine(argc, argv);
  const QString programFile = ProgramFilePath();
  const std::string fileName = QFileInfo(programFile).fileName().toStdString();
  if (!options.error.empty()) {
    std::fputs(UsageErrorText(fileName, options.error).c_str(), stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(TitleFromProgramFile(programFile).toStdString(), fileName).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("vexo %s\n", VEXO_VERSION);
    return 0;
  }
  try {
    CheckDisplay(argc, argv);
  } catch (...) {
    return ReportFailureAt(reinterpret_cast<const void*>(&CheckDisplay));
  }
  qtHandler = qInstallMessageHandler(ReportQtFatal);
  TApplication application(argc, argv, options.show);
  qInstallMessageHandler(qtHandler);
  try {
    return program(application);
  } catch (...) {
    return ReportFailureAt(reinterpret_cast<const void*>(program));
  }
}
