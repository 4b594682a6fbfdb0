#pragma once
// TApplication: the shell around the program's handlers. It carries the
// application title (the caption of every error box) and the program icon,
// loads the window's font and Qt's own translations, reads the decimal
// separator at start and again when the user's regional settings change,
// shows the main form as the show option says, and reports every exception
// that leaves a handler in the error box. The loop ends when the main form
// closes, or on SIGTERM, SIGHUP and SIGINT as if it were closed.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>

#include "numtext/exceptions.h"

// A handler's way to stop quietly: the error report shows nothing for it.
class EAbort : public numtext::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EAbort"; }
};

// What a report needs to know of an exception: the error box shows the
// message, the start-up failure report also names the class.
struct ExceptionInfo {
  std::string className;
  std::string message;   // UTF-8
  bool isAbort = false;  // EAbort or derived: reported by nothing at all
};

// Describes the exception being handled; call only inside a catch block.
ExceptionInfo DescribeCurrentException();

// Full path of the running program's file as the system reports it (not
// argv[0], which the caller chooses); empty when the system cannot tell.
QString ProgramFilePath();

// The application title: the name after the last "/", cut before its first
// ".", every character but the first lower-cased: "/opt/NumTest.EXE" gives
// "Numtest".
QString TitleFromProgramFile(const QString& programFilePath);

// How the main form first appears.
enum class ShowCommand { Normal, Minimized, Maximized };

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv, ShowCommand show = ShowCommand::Normal);

  // Shows mainForm as the show command says and runs the event loop until it
  // closes. Returns the loop's exit code.
  int Run(QWidget& mainForm);

  // Runs one of the program's handlers; whatever it throws is reported here
  // and goes no further, so no exception ever unwinds through Qt's frames.
  template <class Handler>
  static void CallHandler(Handler&& handler) noexcept {
    try {
      std::forward<Handler>(handler)();
    } catch (...) {
      HandleException();
    }
  }

  // The last guard: code that Qt calls directly, outside any bound handler,
  // must not let an exception escape the event loop either.
  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;

 private:
  // The error report for the exception being handled (call inside a catch).
  static void HandleException() noexcept;
  void ShowException(const ExceptionInfo& exception);

  QString applicationTitle_;
  ShowCommand show_;
  QPointer<QWidget> mainForm_;
};
