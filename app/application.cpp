#include "application.h"

#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include "application_title.h"
#include "error_report.h"
#include "numtext/format_settings.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv, ShowCommand show)
    : QApplication(argc, argv), title_(ApplicationTitle(ProgramFilePath())), show_(show) {
  Application = this;
  // Only closing the main form ends the tool, whatever else is open.
  setQuitOnLastWindowClosed(false);
  const QIcon icon(QStringLiteral(":/MAINICON"));
  if (!icon.isNull()) setWindowIcon(icon);
}

TApplication::~TApplication() {
  // Forms are widgets and must go before the application they belong to.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
  if (Application == this) Application = nullptr;
}

void TApplication::AddForm(QWidget* form) {
  forms_.push_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::Run() {
  if (mainForm_ != nullptr) {
    if (show_ == ShowCommand::Maximized) mainForm_->setWindowState(Qt::WindowMaximized);
    if (show_ == ShowCommand::Minimized) mainForm_->setWindowState(Qt::WindowMinimized);
    mainForm_->show();
  }
  exec();
}

void TApplication::Terminate() { quit(); }

void TApplication::HandleException() noexcept {
  try {
    ShowException(DescribeCurrentException());
  } catch (...) {
    // Reporting failed too (out of memory, most likely); the loop goes on.
  }
}

void TApplication::ShowException(const ExceptionInfo& exception) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (exception.isAbort) return;
  const QPointer<QWidget> active = activeWindow();
  const QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
  ShowErrorBox(title_, QString::fromStdString(ErrorReportText(exception.message)),
               active ? active.data() : mainForm_);
  if (active) {
    active->activateWindow();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TApplication::SettingChange() {
  if (updateFormatSettings_) numtext::LoadFormatSettings();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // The last line of defence: code that Qt calls directly, outside any bound
  // handler, must not let an exception escape the event loop either.
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException();
    return true;
  }
}

bool TApplication::event(QEvent* event) {
  // Qt's word for "the user's regional settings changed".
  if (event->type() == QEvent::LocaleChange) CallHandler([this] { SettingChange(); });
  return QApplication::event(event);
}
