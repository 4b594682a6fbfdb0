#include "application.h"

#include <QEvent>
#include <QIcon>
#include <QWidget>

#include "application_title.h"
#include "embedded_font.h"
#include "error_report.h"
#include "numtext/format_settings.h"
#include "qt_translations.h"
#include "session_end.h"

TApplication::TApplication(int& argc, char** argv, ShowCommand show)
    : QApplication(argc, argv),
      applicationTitle_(TitleFromProgramFile(ProgramFilePath())),
      show_(show) {
  const QIcon icon(QStringLiteral(":/MAINICON"));
  if (!icon.isNull()) setWindowIcon(icon);
  LoadEmbeddedFonts();
  InstallQtTranslations(*this);
  QuitOnSessionEnd(*this);
}

TApplication* TApplication::Instance() {
  return qobject_cast<TApplication*>(QCoreApplication::instance());
}

int TApplication::Run(QWidget& mainForm) {
  mainForm_ = &mainForm;
  if (show_ == ShowCommand::Maximized) mainForm.setWindowState(Qt::WindowMaximized);
  if (show_ == ShowCommand::Minimized) mainForm.setWindowState(Qt::WindowMinimized);
  mainForm.show();
  return exec();
}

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
  ShowErrorBox(applicationTitle_, QString::fromStdString(ErrorReportText(exception.message)),
               active ? active.data() : mainForm_.data());
  if (active) {
    active->activateWindow();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TApplication::SettingChange() { numtext::LoadFormatSettings(); }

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
