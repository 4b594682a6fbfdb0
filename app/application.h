#pragma once
// TApplication: the shell around the program's handlers. It carries the
// application title (the caption of every error box), shows the main form as
// the show command says, reports every exception that leaves a handler, and
// passes settings changes on to the number text settings. The loop ends when
// the main form closes, or on SIGTERM, SIGHUP and SIGINT as if it were closed.
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <utility>

#include "command_line.h"
#include "exception_info.h"

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv, ShowCommand show = ShowCommand::Normal);

  // The running application; null when there is none.
  static TApplication* Instance();

  // Made from the program's file name; not the window's caption.
  const QString& ApplicationTitle() const { return applicationTitle_; }
  QWidget* MainForm() const { return mainForm_; }

  // Shows mainForm as the show command says and runs the event loop until it
  // closes. Returns the loop's exit code.
  int Run(QWidget& mainForm);

  // Runs one of the program's handlers; whatever it throws is reported here
  // and goes no further, so no exception ever unwinds through Qt's frames.
  template <class Handler>
  void CallHandler(Handler&& handler) noexcept {
    try {
      std::forward<Handler>(handler)();
    } catch (...) {
      HandleException();
    }
  }
  // The error report for the exception being handled (call inside a catch).
  void HandleException() noexcept;
  void ShowException(const ExceptionInfo& exception);

  // The system's settings changed: read the decimal separator again.
  void SettingChange();

  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;

 private:
  QString applicationTitle_;
  ShowCommand show_;
  QPointer<QWidget> mainForm_;
};
