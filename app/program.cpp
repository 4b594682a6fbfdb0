#include "program.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "application_title.h"
#include "command_line.h"
#include "display_probe.h"
#include "startup_failure.h"

namespace {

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

int RunProgram(int argc, char** argv, int (*program)()) {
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
    return program();
  } catch (...) {
    return ReportFailureAt(reinterpret_cast<const void*>(program));
  }
}
