#pragma once
// What the window tests share. They run under the tool's own application
// object, so that handler errors reach the real error report. Each test
// function starts from a fresh window, shown and active as after start-up,
// reading "." as the decimal separator; afterwards the window is gone and the
// locale's separator is back.
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <memory>

#include "Vexo1.h"
#include "application.h"
#include "error_box_watcher.h"

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  enum class ErrorBoxes {
    kLeftToTheTest,  // a test that meets a box watches for it itself
    kWatched,        // boxes_ records every box of each test and closes it
  };
  explicit WindowTest(ErrorBoxes errorBoxes = ErrorBoxes::kLeftToTheTest) : errorBoxes_(errorBoxes) {}

 protected slots:
  void init();
  void cleanup();

 protected:
  std::unique_ptr<TForm1> form_;
  // The form's edit boxes.
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  std::unique_ptr<ErrorBoxWatcher> boxes_;

 private:
  ErrorBoxes errorBoxes_;
};

#define VEXO_WINDOW_TEST_MAIN(TestClass)    \
  int main(int argc, char* argv[]) {        \
    TApplication application(argc, argv);   \
    TestClass test;                         \
    QTEST_SET_MAIN_SOURCE_PATH              \
    return QTest::qExec(&test, argc, argv); \
  }
