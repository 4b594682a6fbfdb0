// The program's file name at work: the application title made from it, and
// the built program started from a copy under another name, with and without
// a display.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "application_title.h"

class ProgramFileTest : public QObject {
  Q_OBJECT

 private slots:
  void titleRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/vexo" << "vexo";
    QTest::newRow("upper-case name with extension") << "/tmp/NumTest.EXE" << "Numtest";
    QTest::newRow("upper case") << "/opt/TOOL.EXE" << "Tool";
    QTest::newRow("cut at the first dot") << "/srv/calc.old.exe" << "calc";
    QTest::newRow("dot only in a folder") << "/home/a.b/Prog" << "Prog";
    QTest::newRow("Cyrillic name") << "/opt/ПРОГРАММА.bin" << "Программа";
    QTest::newRow("first character keeps its case") << "/bin/mYPROG" << "myprog";
    QTest::newRow("no folder") << "Vexo.exe" << "Vexo";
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
    QVERIFY2(help.output.startsWith("Numtest: "), qPrintable(help.output));
  }

  void badShowOptionEndsWithCodeTwo() {
    const Outcome bad = Start(VEXO_EXECUTABLE, {"--show=hidden"}, QProcessEnvironment::systemEnvironment());
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(bad.errors.contains("--show") || bad.errors.contains("hidden"), qPrintable(bad.errors));
  }

  void noDisplayEndsWithCodeOne_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM, empty: unset
    QTest::addColumn<QString>("display");   // DISPLAY, empty: unset
    QTest::addColumn<QString>("message");
    const QString unset = "No display to show the window on (DISPLAY is not set).";
    const QString absent = "Cannot open display \":987\".";
    QTest::newRow("nothing set") << "vexo" << QStringList{} << "" << "" << unset;
    QTest::newRow("X display that is not there") << "vexo" << QStringList{} << "xcb" << ":987"
                                                 << absent;
    QTest::newRow("display given as an option")
        << "vexo" << QStringList{"-display", ":987"} << "xcb" << ":0" << absent;
    QTest::newRow("platform given as an option")
        << "vexo" << QStringList{"-platform", "xcb"} << "offscreen" << ":987" << absent;
    QTest::newRow("copy under another name") << "NumTest.EXE" << QStringList{} << "" << "" << unset;
  }
  void noDisplayEndsWithCodeOne() {
    QFETCH(QString, fileName);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, message);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty()) environment.insert("DISPLAY", display);

    const Outcome failed = Start(CopyProgramAs(fileName), arguments, environment);

    QCOMPARE(failed.exitCode, 1);
    const QRegularExpression text("^Exception ENoDisplay in module " +
                                  QRegularExpression::escape(fileName) + " at [0-9A-F]{8,16}\\.\n" +
                                  QRegularExpression::escape(message) + "\n$");
    QVERIFY2(text.match(failed.errors).hasMatch(), qPrintable(failed.errors));
  }

 private:
  struct Outcome {
    int exitCode = -1;
    QString output;
    QString errors;
  };

  QString CopyProgramAs(const QString& fileName) {
    const QString copy = folder_.filePath(fileName);
    if (!QFile::exists(copy)) {
      if (!QFile::copy(VEXO_EXECUTABLE, copy)) qFatal("cannot copy the program to %s", qPrintable(copy));
    }
    return copy;
  }

  static Outcome Start(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished();
      return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(ProgramFileTest)
#include "program_file_test.moc"
