#include "program.h"

#include <QFileInfo>
#include <cstdio>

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

}  // namespace

int RunProgram(int argc, char** argv, void (*program)()) {
  const CommandLine options = ParseCommandLine(argc, argv);
  const QString programFile = ProgramFilePath();
  const std::string fileName = QFileInfo(programFile).fileName().toStdString();
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", fileName.c_str(), options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(ApplicationTitle(programFile).toStdString(), fileName).c_str(), stdout);
    return 0;
  }
  try {
    CheckDisplay(argc, argv);
  } catch (...) {
    return ReportFailureAt(reinterpret_cast<const void*>(&CheckDisplay));
  }
  TApplication application(argc, argv, options.show);
  try {
    program();
  } catch (...) {
    return ReportFailureAt(reinterpret_cast<const void*>(program));
  }
  return 0;
}
