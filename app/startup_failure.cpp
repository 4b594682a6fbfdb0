/*
 * Turns the address of some code and the data of an exception into a message, and puts that
 * message in front of the user. LocateCode finds the module and offset, StartupFailureText joins
 * them with the exception's class and message, and ReportStartupFailure shows the finished text.
 * They share no state, so the caller hands each result to the next.
 */
#include "startup_failure.h"

#include <dlfcn.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "application_title.h"

namespace {

// Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path comes back.
std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

CodeLocation LocateCode(const void* code) {
  Dl_info info{};
  // An address in no loaded module yields an empty file name and offset 0.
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

std::string StartupFailureText(const ExceptionInfo& failure, const CodeLocation& location) {
  // Two digits per byte and the terminator: 17 characters for a 64-bit address.
  char offset[2 * sizeof(std::uintptr_t) + 1];
  std::snprintf(offset, sizeof offset, "%08llX", static_cast<unsigned long long>(location.offset));
  std::string text = "Exception " + failure.className + " in module " + location.moduleFileName +
                     " at " + offset + ".\n" + failure.message;
  if (!failure.message.empty() && failure.message.back() != '.') text += '.';
  return text;
}

void ReportStartupFailure(const std::string& text) {
  // The cast also fails for a plain QCoreApplication, which cannot show widgets.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                  QString::fromStdString(text), QMessageBox::Ok);
  // Otherwise Qt may take a message holding tags for rich text and swallow them.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
