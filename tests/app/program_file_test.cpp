// The program's file name at work: the application title made from it, and
// the built program started from a copy under another name, with and without
// a display.
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "application.h"
#include "session_end_signals.h"

// Calls the title rule directly, then runs the built program as a child process and judges it by
// its exit code and its two output streams. Start() does the running and returns an Outcome,
// except in the session-end test, which needs the process while it is still alive. Tests that
// depend on the file name run a copy made by CopyProgramAs() in folder_. Each test builds the
// child's environment itself, so the display settings of the machine do not decide the result.
// Exit code 0 stands for a normal end, 1 for a failed start and 2 for a wrong command line.
class ProgramFileTest : public QObject {
  Q_OBJECT

 private slots:
  // The rule the rows pin down: drop the folders, cut at the first dot, keep the first character
  // and lower the rest. "/tmp/NumTest.EXE" becomes "NumTest.EXE", then "NumTest", then "Numtest".
  void titleRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/vexo" << "vexo";
    QTest::newRow("upper-case name with extension") << "/tmp/NumTest.EXE" << "Numtest";
    QTest::newRow("upper case") << "/opt/TOOL.EXE" << "Tool";
    QTest::newRow("cut at the first dot") << "/srv/calc.old.exe" << "calc";
    // The folder has to go before the cut at the dot; the other way round this path would give
    // "a".
    QTest::newRow("dot only in a folder") << "/home/a.b/Prog" << "Prog";
    QTest::newRow("Cyrillic name") << "/opt/ПРОГРАММА.bin" << "Программа";
    QTest::newRow("first character keeps its case") << "/bin/mYPROG" << "myprog";
    QTest::newRow("no folder") << "Vexo.exe" << "Vexo";
    // Nothing is left before the dot, and the title is then empty, with no fallback name.
    QTest::newRow("name is all extension") << "/tmp/.hidden" << "";
  }
  void titleRule() {
    QFETCH(QString, path);
    QTEST(TitleFromProgramFile(path), "title");
  }

  void copiedProgramNamesItselfByItsFile() {
    const QString program = CopyProgramAs("NumTest.EXE");
    const Outcome help = Start(program, {"--help"}, QProcessEnvironment::systemEnvironment());
    QCOMPARE(help.exitCode, 0);
    // The help text starts with the title, so this ties the title rule to the real file name of a
    // running program.
    QVERIFY2(help.output.startsWith("Numtest: "), qPrintable(help.output));
  }

  // Options are checked before anything else, so no display is needed.
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");  // pattern
    QTest::addColumn<QString>("errors");  // pattern
    // The common end of each usage error. It starts with the line break that closes the message,
    // so a row gives only its first line, and the brackets and bars are escaped because the
    // columns are patterns.
    const QString usage = "\nusage: vexo \\[--show=normal\\|minimized\\|maximized\\] \\[Qt options\\]\n"
                          "Try 'vexo --help'\\.\n$";
    // The version is escaped because its dots would otherwise match any character.
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << "^vexo " + QRegularExpression::escape(VEXO_VERSION) + "\n$" << "^$";
    QTest::newRow("help") << QStringList{"-h"} << 0 << "^vexo: .*--version" << "^$";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "^$"
                                    << "^vexo: unknown option '--frobnicate'" + usage;
    // The .* leaves room for further words between the message and the usage lines.
    QTest::newRow("unknown show mode") << QStringList{"--show=hidden"} << 2 << "^$"
                                       << "^vexo: unknown show mode 'hidden'.*" + usage;
    QTest::newRow("stray argument") << QStringList{"12.5"} << 2 << "^$"
                                    << "^vexo: unexpected argument '12.5'" + usage;
    QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << 2 << "^$"
                                                   << "^vexo: option '-platform' needs a value" + usage;
    // "Fusion" is taken as the value of -style and not as a stray argument, so the first thing to
    // complain about is -x.
    QTest::newRow("bad option after a good one") << QStringList{"-style", "Fusion", "-x"} << 2
                                                 << "^$" << "^vexo: unknown option '-x'" + usage;
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without an X display or a chosen platform in the environment, the answers cannot come to
    // depend on either.
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    const Outcome outcome = Start(VEXO_EXECUTABLE, arguments, environment);
    QTEST(outcome.exitCode, "exitCode");
    // The option lets .* run across line breaks, which the longer outputs need.
    QVERIFY2(QRegularExpression(output, QRegularExpression::DotMatchesEverythingOption)
                 .match(outcome.output).hasMatch(), qPrintable(outcome.output));
    QVERIFY2(QRegularExpression(errors, QRegularExpression::DotMatchesEverythingOption)
                 .match(outcome.errors).hasMatch(), qPrintable(outcome.errors));
  }

  // The end of a session closes the window as the user would: exit code 0.
  void sessionEndClosesWithCodeZero_data() { AddSessionEndSignalRows(); }
  // Uses its own QProcess because Start() returns only after the program has ended. The signal
  // goes out once Catches() sees a handler for it in the running process.
  void sessionEndClosesWithCodeZero() {
    QFETCH(int, signal);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform opens a window without a display, so the test also runs on a machine
    // that has none.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(VEXO_EXECUTABLE, {});
    QVERIFY(process.waitForStarted());
    // Signalled before it listens, the program would just die.
    QTRY_VERIFY_WITH_TIMEOUT(Catches(process.processId(), signal), 20000);

    ::kill(static_cast<pid_t>(process.processId()), signal);

    QVERIFY(process.waitForFinished(20000));
    // Death by the signal itself would be a CrashExit, for which the exit code means nothing; this
    // check must come first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
  }

  // Qt aborts when it cannot start its platform; the program reports that
  // as any start-up failure.
  void unusablePlatformEndsWithCodeOne() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "nosuchplatform");
    const Outcome failed = Start(VEXO_EXECUTABLE, {}, environment);
    QCOMPARE(failed.exitCode, 1);
    // The report may follow other lines on the error stream, hence the start at any line. The end
    // asks for exactly one full stop: a character that is neither a stop nor a line break, then
    // the stop and the last line break.
    const QRegularExpression report(
        "(^|\n)Exception EPlatformError in module vexo at [0-9A-F]{8,16}\\.\n"
        "This application failed to start because no Qt platform plugin could be initialized\\."
        ".*[^.\\n]\\.\\n$",
        QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(report.match(failed.errors).hasMatch(), qPrintable(failed.errors));
  }

  void noDisplayEndsWithCodeOne_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM, empty: unset
    QTest::addColumn<QString>("display");   // DISPLAY, empty: unset
    QTest::addColumn<QString>("wayland");   // WAYLAND_DISPLAY, empty: unset
    QTest::addColumn<QString>("message");
    const QString unset = "No display to show the window on (DISPLAY is not set).";
    const QString absent = "Cannot open display \":987\".";
    const QString noWayland = "No Wayland display to show the window on (WAYLAND_DISPLAY is not set).";
    QTest::newRow("nothing set") << "vexo" << QStringList{} << "" << "" << "" << unset;
    QTest::newRow("X display that is not there") << "vexo" << QStringList{} << "xcb" << ":987" << ""
                                                 << absent;
    // The message names :987, which shows that the option wins over DISPLAY with its :0.
    QTest::newRow("display given as an option")
        << "vexo" << QStringList{"-display", ":987"} << "xcb" << ":0" << "" << absent;
    // The offscreen platform would start without a display, so failing on :987 proves that the
    // option replaced it.
    QTest::newRow("platform given as an option")
        << "vexo" << QStringList{"-platform", "xcb"} << "offscreen" << ":987" << "" << absent;
    QTest::newRow("copy under another name") << "NumTest.EXE" << QStringList{} << "" << "" << ""
                                             << unset;
    QTest::newRow("Wayland asked for, X display set")
        << "vexo" << QStringList{} << "wayland" << ":987" << "" << noWayland;
    QTest::newRow("Wayland display that is not there")
        << "vexo" << QStringList{} << "wayland" << "" << "wayland-9"
        << "Cannot connect to Wayland display \"wayland-9\".";
    // The message is that of the first platform in the list, even though DISPLAY is set for the
    // second.
    QTest::newRow("Wayland first, then X") << "vexo" << QStringList{} << "wayland;xcb" << ":987"
                                           << "" << noWayland;
  }
  void noDisplayEndsWithCodeOne() {
    QFETCH(QString, fileName);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, message);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three are removed first, so that a row's empty column really means unset, whatever the
    // machine running the test has.
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    // No Wayland server listens in an empty runtime folder.
    environment.insert("XDG_RUNTIME_DIR", folder_.path());
    if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty()) environment.insert("DISPLAY", display);
    if (!wayland.isEmpty()) environment.insert("WAYLAND_DISPLAY", wayland);

    // Even the "vexo" rows run a copy. The report names the module by its full file name,
    // "NumTest.EXE", and not by the title "Numtest".
    const Outcome failed = Start(CopyProgramAs(fileName), arguments, environment);

    QCOMPARE(failed.exitCode, 1);
    // Anchored at both ends: the report must be all that the program writes to its error stream.
    const QRegularExpression text("^Exception ENoDisplay in module " +
                                  QRegularExpression::escape(fileName) + " at [0-9A-F]{8,16}\\.\n" +
                                  QRegularExpression::escape(message) + "\n$");
    QVERIFY2(text.match(failed.errors).hasMatch(), qPrintable(failed.errors));
  }

 private:
  // Whether the process has a handler of its own for the signal.
  static bool Catches(qint64 pid, int signal) {
    QFile status(QString("/proc/%1/status").arg(pid));
    // A process that is already gone has no status file; the caller then keeps polling until its
    // time runs out.
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
      // SigCgt is a hexadecimal mask of the caught signals, in which signal n has bit n - 1. For
      // SIGTERM, 15, a mask of 4000 shifted right by 14 leaves 1. The 7 skips the label itself.
      if (line.startsWith("SigCgt:"))
        return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
  }

  // The -1 stands for a program that did not start, did not end in time or crashed, so it cannot
  // be taken for one of the program's own codes.
  struct Outcome {
    int exitCode = -1;
    QString output;
    QString errors;
  };

  QString CopyProgramAs(const QString& fileName) {
    const QString copy = folder_.filePath(fileName);
    // folder_ serves all rows and QFile::copy() refuses to overwrite, so a second row with the
    // same name uses the copy already there.
    if (!QFile::exists(copy)) {
      // QVERIFY cannot be used in a function that returns a value, so a failed copy ends the whole
      // test run.
      if (!QFile::copy(VEXO_EXECUTABLE, copy)) qFatal("cannot copy the program to %s", qPrintable(copy));
    }
    return copy;
  }

  static Outcome Start(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Also false when the program could not be started. A program that hangs is killed and waited
    // for, so that it does not outlive its test.
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished();
      return {};
    }
    // exitCode() has a meaning only after a normal exit. The output is kept after a crash too, so
    // that a failed check can print it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  // Deleted with its contents when the test object goes. It is also the runtime folder for the
  // tests without a display, so nothing that listens as a Wayland server may be put here.
  QTemporaryDir folder_;
};

// Creates only a QCoreApplication, so the test itself needs no display.
QTEST_GUILESS_MAIN(ProgramFileTest)
#include "program_file_test.moc"
