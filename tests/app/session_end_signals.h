#pragma once
// The signals that end a session, one test row each.
#include <signal.h>

#include <QTest>

inline void AddSessionEndSignalRows() {
  QTest::addColumn<int>("signal");
  QTest::newRow("SIGTERM") << SIGTERM;
  QTest::newRow("SIGHUP") << SIGHUP;
  QTest::newRow("SIGINT") << SIGINT;
}
