// The error box that reports what leaves a handler: its text rule, its look,
// its modality, and the state of the window after OK.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <new>
#include <stdexcept>

#include "numtext/exceptions.h"
#include "window_test.h"

namespace {

// The title of this test program's file, error_report_test.
const QString kTitle = QStringLiteral("error_report_test");

class AbortOfOurOwn : public EAbort {
 public:
  using EAbort::EAbort;
};

// Code that Qt calls outside any bound handler.
class FailingReceiver : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw numtext::EConvertError("Receiver failed");
    return QObject::event(event);
  }
};

}  // namespace

class ErrorReportTest : public WindowTest {
  Q_OBJECT

 private slots:
  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("closing parenthesis") << "Closed (twice)" << "Closed (twice)";
    QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
    QTest::newRow("hyphen") << "half-" << "half-";
    QTest::newRow("blank") << "trailing " << "trailing ";
    QTest::newRow("slash, just above the full stop") << "a/b/" << "a/b/.";
    QTest::newRow("Latin letter") << "Bad value" << "Bad value.";
    QTest::newRow("Cyrillic letter") << "Ошибка" << "Ошибка.";
    QTest::newRow("digit") << "Code 5" << "Code 5.";
    QTest::newRow("colon") << "Reason:" << "Reason:.";
    QTest::newRow("question mark") << "Why?" << "Why?.";
    QTest::newRow("empty") << "" << "";
  }
  void fullStopRule() {
    QFETCH(QString, message);
    ErrorBoxWatcher boxes;
    TApplication::CallHandler([&] { throw numtext::EConvertError(message.toStdString()); });
    QCOMPARE(boxes.Boxes().size(), 1);
    QTEST(boxes.Boxes().at(0).text, "shown");
  }

  void otherExceptions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("standard exception") << 0 << "disk full.";
    QTest::newRow("out of memory") << 1 << "Out of memory.";
    QTest::newRow("not an exception class") << 2 << "";
  }
  void otherExceptions() {
    QFETCH(int, kind);
    ErrorBoxWatcher boxes;
    TApplication::CallHandler([&] {
      if (kind == 0) throw std::runtime_error("disk full");
      if (kind == 1) throw std::bad_alloc();
      throw 42;
    });
    QCOMPARE(boxes.Boxes().size(), 1);
    QTEST(boxes.Boxes().at(0).text, "shown");
  }

  void abortShowsNothing_data() {
    QTest::addColumn<bool>("derived");
    QTest::newRow("EAbort") << false;
    QTest::newRow("derived from EAbort") << true;
  }
  void abortShowsNothing() {
    QFETCH(bool, derived);
    ErrorBoxWatcher boxes;
    TApplication::CallHandler([&] {
      if (derived) throw AbortOfOurOwn("quiet");
      throw EAbort("quiet");
    });
    QTest::qWait(30);
    QCOMPARE(boxes.Boxes().size(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void loneMinusBringsUpOneErrorBox() {
    ErrorBoxWatcher boxes;
    QTest::keyClick(Edit1, Qt::Key_Minus);

    QCOMPARE(boxes.Boxes().size(), 1);
    const SeenBox& box = boxes.Boxes().at(0);
    QCOMPARE(box.text, QString("'-' is not a valid floating point value."));
    QCOMPARE(box.caption, kTitle);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(Edit2->text(), QString());

    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), Edit1);
    QCOMPARE(Edit1->text(), QString("-"));

    QTest::keyClick(Edit1, Qt::Key_5);
    QCOMPARE(Edit2->text(), QString("-5"));
    QCOMPARE(boxes.Boxes().size(), 1);
  }

  void caretAndFocusComeBackAfterOk() {
    ErrorBoxWatcher boxes;
    QTest::keyClicks(Edit1, "12");
    QTest::keyClick(Edit1, Qt::Key_Home);
    QTest::keyClick(Edit1, Qt::Key_Right);
    QTest::keyClick(Edit1, Qt::Key_X);
    QCOMPARE(boxes.Boxes().size(), 1);

    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), Edit1);
    QCOMPARE(Edit1->text(), QString("1x2"));
    QCOMPARE(Edit1->cursorPosition(), 2);
    QVERIFY(!Edit1->hasSelectedText());
    QCOMPARE(Edit2->text(), QString("12"));
  }

  void markupIsShownAsTyped() {
    ErrorBoxWatcher boxes;
    QTest::keyClicks(Edit1, "<b>x");
    QCOMPARE(boxes.Boxes().size(), 4);
    QCOMPARE(boxes.Boxes().last().text, QString("'<b>x' is not a valid floating point value."));
    for (const SeenBox& box : boxes.Boxes()) QCOMPARE(box.textFormat, Qt::PlainText);
  }

  // A rejected text can be thousands of characters with no blank: the box
  // still fits on the screen and shows the whole message, broken into lines.
  void messageOfAnyLengthFitsOnScreen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("short") << "-" << true;
    QTest::newRow("words") << QString("not a number ").repeated(40) + "x" << false;
    QTest::newRow("4058 characters, no blank") << "x" + QString(4057, u'7') << false;
  }
  void messageOfAnyLengthFitsOnScreen() {
    QFETCH(QString, typed);
    QFETCH(bool, oneLine);
    const QString expected = "'" + typed + "' is not a valid floating point value.";
    bool checked = false;
    ErrorBoxWatcher boxes([&](QMessageBox* box) {
      checked = true;
      const QRect screen = box->screen()->availableGeometry();
      QVERIFY2(screen.contains(box->frameGeometry()),
               qPrintable(QString("box %1,%2 %3x%4 in %5x%6").arg(box->frameGeometry().x()).arg(box->frameGeometry().y()).arg(box->frameGeometry().width()).arg(box->frameGeometry().height()).arg(screen.width()).arg(screen.height())));
      auto* message = box->findChild<QWidget*>("message");
      QVERIFY(message != nullptr && message->isVisible());
      const QRect shownAt(message->mapTo(box, QPoint(0, 0)), message->size());
      QVERIFY(shownAt.left() >= 0 && shownAt.right() < box->width());
      // Breaking anywhere packs the most on a line: no fewer lines will do.
      const QFontMetrics metrics(message->font());
      const int needed = metrics.boundingRect(QRect(0, 0, message->width(), 1 << 24),
                                              Qt::TextWrapAnywhere, expected).height();
      QVERIFY2(message->height() >= needed, qPrintable(QString("%1 < %2").arg(message->height()).arg(needed)));
      if (oneLine) QCOMPARE(message->height(), metrics.height());
      if (auto* scroll = qobject_cast<QScrollArea*>(message->parentWidget()->parentWidget())) {
        QCOMPARE(scroll->verticalScrollBar()->maximum(), message->height() - scroll->viewport()->height());
        QVERIFY(shownAt.left() + scroll->width() <= box->width());
      }
    });
    // Typing that text key by key would raise a box per key; one change does.
    Edit1->setText(typed);

    QCOMPARE(boxes.Texts(), QStringList{expected});
    QVERIFY(checked);
  }

  void mainWindowTakesNoInputWhileBoxIsOpen() {
    QString textWhileOpen;
    bool boxWasModal = false;
    ErrorBoxWatcher boxes([&](QMessageBox* box) {
      boxWasModal = QApplication::activeModalWidget() == box;
      // Keys through the window system, as a user's keystrokes come.
      QTest::keyClick(form_->windowHandle(), Qt::Key_5);
      QTest::mouseClick(Edit2, Qt::LeftButton);
      textWhileOpen = Edit1->text();
    });
    QTest::keyClick(Edit1, Qt::Key_Minus);

    QCOMPARE(boxes.Boxes().size(), 1);
    QVERIFY(boxWasModal);
    QCOMPARE(textWhileOpen, QString("-"));
    QTRY_COMPARE(QApplication::focusWidget(), Edit1);
    QCOMPARE(Edit1->text(), QString("-"));

    // The same keystroke once the box is gone.
    QTest::keyClick(form_->windowHandle(), Qt::Key_5);
    QCOMPARE(Edit1->text(), QString("-5"));
  }

  void errorOutsideBoundHandlersIsReportedToo() {
    ErrorBoxWatcher boxes;
    FailingReceiver receiver;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
    QCOMPARE(boxes.Texts(), QStringList{"Receiver failed."});

    // The tool goes on.
    QTest::keyClick(Edit1, Qt::Key_4);
    QCOMPARE(Edit2->text(), QString("4"));
  }
};

VEXO_WINDOW_TEST_MAIN(ErrorReportTest)
#include "error_report_test.moc"
