#pragma once
// The tests run under the tool's own application object, so that handler
// errors reach the real error report.
#include <QTest>

#include "application.h"

#define VEXO_SHELL_TEST_MAIN(TestClass)       \
  int main(int argc, char* argv[]) {          \
    TApplication application(argc, argv);     \
    TestClass test;                           \
    QTEST_SET_MAIN_SOURCE_PATH                \
    return QTest::qExec(&test, argc, argv);   \
  }
