#pragma once
// TApplication: the shell around the program's handlers. It carries the
// title and icon, owns the forms, shows the main one and runs the event loop,
// reports every exception that leaves a handler, passes settings changes on
// to the number text settings, and ends the loop when the main form closes.
#include <QApplication>
#include <QString>
#include <new>
#include <utility>
#include <vector>

#include "command_line.h"
#include "exception_info.h"

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv, ShowCommand show = ShowCommand::Normal);
  ~TApplication() override;

  // The caption of every error box, made from the program's file name.
  const QString& Title() const { return title_; }
  QWidget* MainForm() const { return mainForm_; }

  void Initialize() {}

  // Makes a form owned by the application; the first one becomes the main
  // form. The reference is set before the form is built, so that handlers run
  // during construction can use it, and back to null when construction fails.
  template <class Form>
  void CreateForm(Form*& reference);

  // Shows the main form as the show command says and runs the event loop
  // until the main form is closed.
  void Run();
  void Terminate();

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
  void AddForm(QWidget* form);

  QString title_;
  ShowCommand show_;
  bool updateFormatSettings_ = true;
  QWidget* mainForm_ = nullptr;
  std::vector<QWidget*> forms_;
};

extern TApplication* Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
  void* memory = ::operator new(sizeof(Form));
  reference = static_cast<Form*>(memory);
  Form* form = nullptr;
  try {
    form = new (memory) Form();
  } catch (...) {
    reference = nullptr;
    ::operator delete(memory);
    throw;
  }
  AddForm(form);
}
