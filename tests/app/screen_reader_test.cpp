// What a screen reader hears from the window, with Qt's bridge to the
// accessibility bus active: each change of a result box as a text event on
// that box, once, and the error box as an alert whose static text is the
// message.
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "window_test.h"

namespace {

// An accessibility event as a screen reader would take it, in words.
QString Described(QAccessibleEvent* event) {
  const QString where = event->object() != nullptr ? event->object()->objectName() : QString();
  switch (event->type()) {
    case QAccessible::TextInserted: {
      auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
      return QString("%1 inserted at %2: %3").arg(where).arg(inserted->changePosition()).arg(inserted->textInserted());
    }
    case QAccessible::TextRemoved: {
      auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
      return QString("%1 removed at %2: %3").arg(where).arg(removed->changePosition()).arg(removed->textRemoved());
    }
    case QAccessible::TextUpdated: {
      auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
      return QString("%1 updated at %2: %3 -> %4")
          .arg(where)
          .arg(updated->changePosition())
          .arg(updated->textRemoved(), updated->textInserted());
    }
    default:
      return QString();
  }
}

// The events of the result boxes and the error boxes, in order; the update
// handler replaces the bridge while a test runs.
QStringList heard;

void Hear(QAccessibleEvent* event) {
  QObject* object = event->object();
  if (object == nullptr) return;
  if (event->type() == QAccessible::Alert) {
    if (auto* box = qobject_cast<QMessageBox*>(object)) {
      QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
      QStringList texts;
      for (int i = 0; i < alert->childCount(); ++i) {
        QAccessibleInterface* child = alert->child(i);
        if (child->role() == QAccessible::StaticText && !child->state().invisible)
          texts << child->text(QAccessible::Name);
      }
      heard << "alert: " + texts.join(" | ");
    }
    return;
  }
  if (object->objectName() != "Edit2" && object->objectName() != "Edit3") return;
  const QString described = Described(event);
  if (!described.isEmpty()) heard << described;
}

}  // namespace

class ScreenReaderTest : public WindowTest {
  Q_OBJECT

 public:
  ScreenReaderTest() : WindowTest(ErrorBoxes::kWatched) {}

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    // The bridge comes up once it has found the accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
  }
  void init() {
    WindowTest::init();
    heard.clear();
    QAccessible::installUpdateHandler(&Hear);
  }
  void cleanup() {
    QAccessible::installUpdateHandler(nullptr);
    WindowTest::cleanup();
  }

  // Qt's line edit reports a text that it is given as a whole as inserted,
  // updated or removed; the window gives a result box a text only when it
  // changes, so each change is heard once and an unchanged result not at all.
  void resultChangesAreHeardOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first result") << "5"
                                  << QStringList{"Edit2 inserted at 0: 5", "Edit3 inserted at 0: 5"};
    QTest::newRow("changed result")
        << "51"
        << QStringList{"Edit2 inserted at 0: 5", "Edit3 inserted at 0: 5", "Edit2 updated at 0: 5 -> 51",
                       "Edit3 updated at 0: 5 -> 51"};
    // "1e" is 1 as "1" was: nothing is heard for it.
    QTest::newRow("exponent typed")
        << "1e20"
        << QStringList{"Edit2 inserted at 0: 1", "Edit3 inserted at 0: 1", "Edit2 updated at 0: 1 -> 100",
                       "Edit3 updated at 0: 1 -> 100", "Edit2 updated at 0: 100 -> 1E20",
                       "Edit3 updated at 0: 100 -> 100000000000000000000"};
    QTest::newRow("the same result again")
        << "1.0" << QStringList{"Edit2 inserted at 0: 1", "Edit3 inserted at 0: 1"};
    QTest::newRow("rejected text, results kept")
        << "5x"
        << QStringList{"Edit2 inserted at 0: 5", "Edit3 inserted at 0: 5",
                       "alert: '5x' is not a valid floating point value."};
  }
  void resultChangesAreHeardOnce() {
    QFETCH(QString, typed);
    QTest::keyClicks(Edit1, typed);
    QTRY_COMPARE(QApplication::focusWidget(), Edit1);
    QTEST(heard, "expected");
  }

  // Emptying Edit1 leaves the results as they are, and says nothing of them.
  void emptyTextSaysNothing() {
    QTest::keyClicks(Edit1, "7");
    heard.clear();
    QTest::keyClick(Edit1, Qt::Key_Backspace);
    QCOMPARE(Edit1->text(), QString());
    QCOMPARE(heard, QStringList{});
  }

  // The alert carries the message as the box shows it.
  void errorBoxIsAnnouncedWithItsMessage() {
    Edit1->setText(QString::fromUtf16(u"\u202E1.5x"));
    QCOMPARE(heard, QStringList{"alert: '\\u202E1.5x' is not a valid floating point value."});
  }
};

VEXO_WINDOW_TEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
