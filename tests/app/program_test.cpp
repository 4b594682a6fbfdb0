// The program's frame: start as the show option says, end with code 0 when
// the main window closes, and report a start-up failure in the "Application
// Error" box with code 1.
#include <signal.h>

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>
#include <vector>

#include "Vexo1.h"
#include "application.h"
#include "error_box_watcher.h"
#include "numtext/exceptions.h"
#include "session_end_signals.h"
#include "startup.h"

namespace {

// RunProgram takes a plain function, so what the programs below see is kept here.
struct Observed {
  // Compared with the list of visible top-level windows, so an extra window makes it false just as
  // a missing Form1 does.
  bool onlyForm1Shown = false;  // Run showed Form1 as the main form, and no other window
  bool boxWasOpen = false;
  int closeEvents = 0;
  QPoint place;
  Qt::WindowStates state;
  QList<SeenBox> boxes;
};
// Cleared by Run() before each program, filled in while the program runs, and read by the tests
// after RunProgram has returned.
Observed observed;
// Set by the test before Run(), since a plain function cannot be given the row's value.
QString closeBy;

// Builds the arguments as main() would get them: the program's path first, and a null pointer at
// the end that the count leaves out. With one option the count is 2 and argv holds 3 pointers.
int Run(const QStringList& options, int (*program)(TApplication&)) {
  QByteArrayList storage{QFile::encodeName(ProgramFilePath())};
  for (const QString& option : options) storage << option.toUtf8();
  std::vector<char*> argv;
  // The pointers lead into storage, so it must be complete before the first is taken and must
  // outlive RunProgram.
  for (QByteArray& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  observed = {};
  return RunProgram(static_cast<int>(storage.size()), argv.data(), program);
}

// The tool's own program, with the user closing the window once it shows.
int VexoClosedByUser(TApplication& application) {
  TForm1 form;
  Form1 = &form;
  // Fires only once application.Run() has started the event loop, when the form is already shown.
  QTimer::singleShot(0, [] {
    QWidgetList shown = QApplication::topLevelWidgets();
    // topLevelWidgets() lists hidden windows too, and these do not count as shown.
    shown.removeIf([](const QWidget* window) { return !window->isVisible(); });
    observed.onlyForm1Shown = shown == QWidgetList{Form1};
    observed.place = Form1->frameGeometry().topLeft();
    // Place and state are read before closing, because the form is gone by the time the test can
    // look.
    observed.state = Form1->windowState();
    if (closeBy == "window system") {
      // Closes the native window's QWindow, the way a request from the window system arrives,
      // instead of starting at the widget.
      Form1->windowHandle()->close();
    } else {
      Form1->close();
    }
  });
  return application.Run(form);
}

// Counts the close events the window receives.
class CloseCounter : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++observed.closeEvents;
    // Only watches: returning true would swallow the event and the window would not close.
    return false;
  }
};

int s_signal = 0;

// The tool's own program, ended by a signal while an error box is open.
int VexoSignalledDuringErrorBox(TApplication& application) {
  TForm1 form;
  Form1 = &form;
  CloseCounter counter;
  form.installEventFilter(&counter);
  // A lone minus is rejected as a number, so this key opens the error box and does not return
  // until the box is closed.
  QTimer::singleShot(0, [] { QTest::keyClick(Form1->Edit1, Qt::Key_Minus); });
  // Runs inside the box's own loop.
  QTimer::singleShot(100, [] {
    // Recorded before the signal is raised, as proof that it came while a box was open and not
    // after.
    observed.boxWasOpen = QApplication::activeModalWidget() != nullptr;
    ::raise(s_signal);
  });
  return application.Run(form);
}

void WatchForBoxes(TApplication& application) {
  // Owned by the application. QObject emits destroyed before it deletes its children, so the
  // watcher is still alive when its boxes are copied out. It has to be set up before the failure,
  // which is why the programs below call this first.
  auto* watcher = new ErrorBoxWatcher({}, &application);
  // The application, and the watcher with it, end inside RunProgram.
  QObject::connect(&application, &QObject::destroyed, [watcher] { observed.boxes = watcher->Boxes(); });
}

class EWindowNotMade : public numtext::Exception {
 public:
  using Exception::Exception;
  // The name expected in the report; it carries no namespace, unlike that of a standard exception.
  const char* ClassName() const noexcept override { return "EWindowNotMade"; }
};

class FormThatCannotBeMade : public QWidget {
 public:
  // Throws during construction, so the form never exists and application.Run() is not reached.
  FormThatCannotBeMade() { throw EWindowNotMade("Window TFormThatCannotBeMade not made"); }
};

int MakeFormThatCannotBeMade(TApplication& application) {
  WatchForBoxes(application);
  FormThatCannotBeMade form;
  return application.Run(form);
}

int FailWithStandardException(TApplication& application) {
  WatchForBoxes(application);
  throw std::runtime_error("broken pipe");
}

int FailWithFullStop(TApplication& application) {
  WatchForBoxes(application);
  // This message already ends in a full stop and must not get a second one, while "broken pipe"
  // above is reported as "broken pipe.".
  throw numtext::EConvertError("Stopped.");
}

}  // namespace

// Runs whole programs inside the test process, each through Run() and RunProgram, and checks the
// exit code and what was left in observed. The programs are plain functions that take the
// TApplication, so rows reach them through the variables at the top of the file, and results come
// back the same way. Timers set before application.Run() play the user or the session's end once
// the event loop is running. Programs that fail record their error boxes through WatchForBoxes().
class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void closingTheWindowEndsWithCodeZero_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<int>("state");
    QTest::newRow("no option") << QStringList{} << "close box" << int(Qt::WindowNoState);
    QTest::newRow("normal") << QStringList{"--show=normal"} << "close box" << int(Qt::WindowNoState);
    QTest::newRow("maximized") << QStringList{"--show=maximized"} << "close box"
                               << int(Qt::WindowMaximized);
    QTest::newRow("minimized") << QStringList{"--show=minimized"} << "close box"
                               << int(Qt::WindowMinimized);
    QTest::newRow("closed by the window system") << QStringList{} << "window system"
                                                 << int(Qt::WindowNoState);
  }
  void closingTheWindowEndsWithCodeZero() {
    QFETCH(QStringList, options);
    QFETCH(QString, closeBy);
    ::closeBy = closeBy;
    QCOMPARE(Run(options, &VexoClosedByUser), 0);
    QVERIFY(observed.onlyForm1Shown);
    // The form has been destroyed by now, and the global pointer must not be left pointing at it.
    QVERIFY(Form1 == nullptr);
    QTEST(int(observed.state), "state");
    // A maximized or minimized window is not at its normal place, so only the normal state is
    // checked.
    if (observed.state == Qt::WindowNoState) QCOMPARE(observed.place, QPoint(247, 128));
  }

  void sessionEndWhileErrorBoxIsOpen_data() { AddSessionEndSignalRows(); }
  void sessionEndWhileErrorBoxIsOpen() {
    QFETCH(int, signal);
    s_signal = signal;
    QCOMPARE(Run({}, &VexoSignalledDuringErrorBox), 0);
    QVERIFY(observed.boxWasOpen);
    // Closing the box must not be mistaken for closing the window, and the signal must close the
    // window once, not twice.
    QCOMPARE(observed.closeEvents, 1);
  }

  void startupFailureBox_data() {
    // Test data needs a type that Qt can store, so the function travels as a plain pointer.
    // startupFailureBox() has to cast it back to exactly the same signature before the call.
    QTest::addColumn<void*>("program");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("message");
    QTest::newRow("window that cannot be made")
        << reinterpret_cast<void*>(&MakeFormThatCannotBeMade) << "EWindowNotMade"
        << "Window TFormThatCannotBeMade not made.";
    QTest::newRow("standard exception") << reinterpret_cast<void*>(&FailWithStandardException)
                                        << "std::runtime_error" << "broken pipe.";
    QTest::newRow("message with its own full stop")
        << reinterpret_cast<void*>(&FailWithFullStop) << "EConvertError" << "Stopped.";
  }
  void startupFailureBox() {
    QFETCH(void*, program);
    QFETCH(QString, className);
    QFETCH(QString, message);

    QCOMPARE(Run({}, reinterpret_cast<int (*)(TApplication&)>(program)), 1);

    QCOMPARE(observed.boxes.size(), 1);
    const SeenBox& box = observed.boxes.at(0);
    QCOMPARE(box.caption, QString("Application Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The program runs inside this test, so the module named in the box is the test's own
    // executable.
    const QString module = QFileInfo(ProgramFilePath()).fileName();
    const QRegularExpression text(
        "^Exception " + QRegularExpression::escape(className) + " in module " +
        QRegularExpression::escape(module) + " at [0-9A-F]{8,16}\\.\n" +
        QRegularExpression::escape(message) + "$");
    QVERIFY2(text.match(box.text).hasMatch(), qPrintable(box.text));
  }
};

// Creates no application object: Qt allows only one at a time, and the programs run here bring
// their own.
QTEST_APPLESS_MAIN(ProgramTest)
#include "program_test.moc"
