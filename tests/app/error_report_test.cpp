// The error box that reports what leaves a handler: its text rule, its look,
// its modality, and the state of the window after OK.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextOption>
#include <new>
#include <stdexcept>

#include "numtext/exceptions.h"
#include "numtext/parse.h"
#include "window_test.h"

namespace {

// The title of this test program's file, error_report_test.
const QString kTitle = QStringLiteral("error_report_test");

// The screen's width in the device's own pixels, whatever Qt's scale.
int NativeWidth(const QScreen* screen) {
  // Qt reports the geometry divided by its scale: a width of 512 at a ratio of 2 gives 1024.
  // Rounding takes care of fractional ratios.
  return qRound(screen->geometry().width() * screen->devicePixelRatio());
}

// The texts of what a screen reader finds shown as static text in the tree
// under the interface.
QStringList ShownStaticTexts(QAccessibleInterface* interface) {
  QStringList texts;
  // An invisible element ends the search for its whole subtree, so a hidden label does not count
  // as shown.
  if (interface->state().invisible) return texts;
  if (interface->role() == QAccessible::StaticText) texts << interface->text(QAccessible::Name);
  for (int i = 0; i < interface->childCount(); ++i)
    if (QAccessibleInterface* child = interface->child(i)) texts << ShownStaticTexts(child);
  return texts;
}

// Stands for an abort class defined by other code, to show that the quiet handling covers derived
// types and not EAbort alone.
class AbortOfOurOwn : public EAbort {
 public:
  using EAbort::EAbort;
};

// Code that Qt calls outside any bound handler.
class FailingReceiver : public QObject {
 public:
  // Only a User event throws; the rest go to QObject as usual.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw numtext::EConvertError("Receiver failed");
    return QObject::event(event);
  }
};

}  // namespace

// Each test makes its own ErrorBoxWatcher before the step that fails. A box is modal and holds up
// the call that raised it, so without a watcher that call would wait for someone to press OK.
class ErrorReportTest : public WindowTest {
  Q_OBJECT

 private slots:
  // The expected texts fit one comparison of the message's last character with the full stop,
  // 0x2E: characters up to it, such as the blank 0x20, the parenthesis 0x29 and the hyphen 0x2D,
  // get nothing added, and those above it get a full stop.
  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("closing parenthesis") << "Closed (twice)" << "Closed (twice)";
    QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
    QTest::newRow("hyphen") << "half-" << "half-";
    QTest::newRow("blank") << "trailing " << "trailing ";
    // The slash is 0x2F, one above the full stop, and so marks the edge of the rule.
    QTest::newRow("slash, just above the full stop") << "a/b/" << "a/b/.";
    QTest::newRow("Latin letter") << "Bad value" << "Bad value.";
    QTest::newRow("Cyrillic letter") << "Ошибка" << "Ошибка.";
    QTest::newRow("digit") << "Code 5" << "Code 5.";
    QTest::newRow("colon") << "Reason:" << "Reason:.";
    // A question mark, 0x3F, lies above the full stop as well and gets one, unlike the exclamation
    // mark, 0x21.
    QTest::newRow("question mark") << "Why?" << "Why?.";
    // With no last character to compare, nothing is added, yet a box still appears.
    QTest::newRow("empty") << "" << "";
    // The rule reads the message; the escape is made for the box afterwards.
    QTest::newRow("override last") << QString::fromUtf16(u"Bad\u202E") << "Bad\\u202E.";
  }
  void fullStopRule() {
    QFETCH(QString, message);
    ErrorBoxWatcher boxes;
    // CallHandler returns only after the box has been closed, so the count can be checked straight
    // away.
    TApplication::CallHandler([&] { throw numtext::EConvertError(message.toStdString()); });
    QCOMPARE(boxes.Boxes().size(), 1);
    QTEST(boxes.Boxes().at(0).text, "shown");
  }

  void otherExceptions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("standard exception") << 0 << "disk full.";
    // What std::bad_alloc says of itself differs between standard libraries, so the box is held to
    // a fixed wording instead.
    QTest::newRow("out of memory") << 1 << "Out of memory.";
    // A thrown int carries no message: the box appears all the same, with empty text.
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
    // Long enough for several of the watcher's 5 ms polls, so that a box that came up late would
    // be seen too.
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
    // The failed parse wrote nothing, so the result box is still empty.
    QCOMPARE(Edit2->text(), QString());

    // The window system may hand activation back a little after the box closes, hence the retrying
    // comparison.
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), Edit1);
    QCOMPARE(Edit1->text(), QString("-"));

    // The rejected minus stayed in Edit1, so this key completes -5, which parses; the box count
    // stays at one.
    QTest::keyClick(Edit1, Qt::Key_5);
    QCOMPARE(Edit2->text(), QString("-5"));
    QCOMPARE(boxes.Boxes().size(), 1);
  }

  void caretAndFocusComeBackAfterOk() {
    ErrorBoxWatcher boxes;
    QTest::keyClicks(Edit1, "12");
    QTest::keyClick(Edit1, Qt::Key_Home);
    // Home and Right leave the cursor between 1 and 2, so the x makes 1x2 and the cursor moves on
    // to 2.
    QTest::keyClick(Edit1, Qt::Key_Right);
    QTest::keyClick(Edit1, Qt::Key_X);
    QCOMPARE(boxes.Boxes().size(), 1);

    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), Edit1);
    QCOMPARE(Edit1->text(), QString("1x2"));
    QCOMPARE(Edit1->cursorPosition(), 2);
    // A focus change can select the whole text of a line edit, and the next key would then wipe
    // it.
    QVERIFY(!Edit1->hasSelectedText());
    // The result of the last valid text, 12, outlives the rejected one.
    QCOMPARE(Edit2->text(), QString("12"));
  }

  void markupIsShownAsTyped() {
    ErrorBoxWatcher boxes;
    QTest::keyClicks(Edit1, "<b>x");
    // Four keystrokes leave four rejected texts, from a lone < to <b>x, and so four boxes.
    QCOMPARE(boxes.Boxes().size(), 4);
    QCOMPARE(boxes.Boxes().last().text, QString("'<b>x' is not a valid floating point value."));
    for (const SeenBox& box : boxes.Boxes()) QCOMPARE(box.textFormat, Qt::PlainText);
  }

  // Characters that could reorder or hide the rest of the message show as
  // escapes; letters of any script show as they are, and a backslash only
  // where it would read as the start of an escape.
  void shownWithVisibleEscapes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quoted");  // as the box shows it
    // QStringView, since QString::fromUtf16 would drop a leading BOM.
    const auto row = [](const char* name, QStringView typed, QStringView quoted) {
      QTest::newRow(name) << typed.toString() << quoted.toString();
    };
    row("plain text", u"1.5x", u"1.5x");
    row("right-to-left override", u"\u202E1.5x", u"\\u202E1.5x");
    row("left-to-right isolate and its pop", u"1\u2066.5\u2069x", u"1\\u2066.5\\u2069x");
    row("right-to-left mark", u"1.5\u200Fx", u"1.5\\u200Fx");
    row("Arabic letter mark", u"\u061C15x", u"\\u061C15x");
    row("zero-width space", u"1\u200B5x", u"1\\u200B5x");
    row("byte order mark", u"\uFEFF15x", u"\\uFEFF15x");
    row("soft hyphen", u"15\u00ADx", u"15\\u00ADx");
    // A character beyond U+FFFF is a surrogate pair in a QString; it shows as one escape, in
    // braces because it needs more than four digits.
    row("tag beyond U+FFFF", u"15\U000E0001x", u"15\\u{E0001}x");
    row("escape control", u"15\u001Bx", u"15\\u001Bx");
    row("line separator", u"15\u2028x", u"15\\u2028x");
    row("tab shows as a blank", u"\t15x", u"\t15x");
    row("Cyrillic letters", u"пять", u"пять");
    row("Arabic letters", u"خمسة", u"خمسة");
    row("emoji beyond U+FFFF", u"5\U0001F600", u"5\U0001F600");
    row("backslash before a letter u", u"\\u202E", u"\\u005Cu202E");
    // Here the backslash is followed by an actual override and not by a letter u, so it stays
    // single and the override's escape comes after it.
    row("backslash before an escaped character", u"1\\\u202E", u"1\\\\u202E");
    row("backslash elsewhere", u"1\\5", u"1\\5");
    // The box shows 4058 times 6, or 24348, characters for the quoted part. The limit on the
    // message's length goes by the typed text, not by its escaped form.
    QTest::newRow("4058 overrides, each escaped")
        << QString(4058, QChar(0x202E)) << QStringLiteral("\\u202E").repeated(4058);
  }
  void shownWithVisibleEscapes() {
    QFETCH(QString, typed);
    QFETCH(QString, quoted);
    ErrorBoxWatcher boxes;
    // setText is one change and so brings up one box, where typing would bring one for each
    // rejected step.
    Edit1->setText(typed);
    QCOMPARE(boxes.Texts(), QStringList{"'" + quoted + "' is not a valid floating point value."});
  }

  // The message reads in the order it is written: no quoted text can turn it
  // right to left, nor can the -reverse layout of the whole application.
  void readsLeftToRight_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quoted");  // as the box shows it
    QTest::addColumn<bool>("reversedLayout");
    const auto row = [](const char* name, QStringView typed, QStringView quoted, bool reversedLayout) {
      QTest::newRow(name) << typed.toString() << quoted.toString() << reversedLayout;
    };
    row("plain text", u"1.5x", u"1.5x", false);
    // A text that begins with a right-to-left letter is what would tip a line whose direction is
    // taken from its content.
    row("Arabic letters first", u"خمسة 5", u"خمسة 5", false);
    row("Hebrew letters first", u"חמש", u"חמש", false);
    row("right-to-left override", u"\u202E1.5x", u"\\u202E1.5x", false);
    row("right-to-left embedding, no pop", u"\u202B1.5x", u"\\u202B1.5x", false);
    row("plain text, reversed layout", u"1.5x", u"1.5x", true);
    row("Arabic letters first, reversed layout", u"خمسة 5", u"خمسة 5", true);
  }
  void readsLeftToRight() {
    QFETCH(QString, typed);
    QFETCH(QString, quoted);
    QFETCH(bool, reversedLayout);
    QImage shown;
    QImage expected;
    // The pictures are taken while the box is open, since the label does not outlast it.
    ErrorBoxWatcher boxes([&](QMessageBox* box) {
      auto* message = box->findChild<QWidget*>("message");
      QVERIFY(message != nullptr);
      shown = QImage(message->size(), QImage::Format_ARGB32);
      shown.fill(Qt::white);
      // Empty flags leave out the window background and the children, so the text alone is drawn
      // on the white image and can be compared pixel by pixel.
      message->render(&shown, {}, {}, QWidget::RenderFlags());
      // The message as it is written, drawn as one left-to-right line.
      expected = QImage(message->size(), QImage::Format_ARGB32);
      expected.fill(Qt::white);
      QPainter painter(&expected);
      // Font and colour are taken from the label itself, so that direction and position are all
      // that can differ.
      painter.setFont(message->font());
      painter.setPen(message->palette().color(QPalette::WindowText));
      QTextOption leftToRight(Qt::AlignLeft | Qt::AlignTop);
      leftToRight.setTextDirection(Qt::LeftToRight);
      painter.drawText(QRectF(message->rect()), "'" + quoted + "' is not a valid floating point value.",
                       leftToRight);
    });
    if (reversedLayout) QApplication::setLayoutDirection(Qt::RightToLeft);
    Edit1->setText(typed);
    // Put back before the checks: a failing one returns from the function at once and would leave
    // the reversed layout to the tests that follow.
    QApplication::setLayoutDirection(Qt::LeftToRight);

    QCOMPARE(boxes.Boxes().size(), 1);
    // A failed QVERIFY inside the callback leaves only the callback, so this makes sure that a
    // picture was taken; two null images would compare equal.
    QVERIFY(!shown.isNull());
    QVERIFY2(shown == expected, qPrintable("drawn otherwise than left to right: " + boxes.Texts().at(0)));
  }

  // A screen reader finds the message in the box, as it finds it in any
  // message box: a static text beside the icon and the OK button.
  void screenReadersHearTheMessage_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("short") << "-";
    QTest::newRow("4058 characters, scrolled") << "x" + QString(4057, u'7');
    QTest::newRow("escaped override") << QString::fromUtf16(u"\u202E1.5x");
  }
  void screenReadersHearTheMessage() {
    QFETCH(QString, typed);
    QString role;
    QString name;
    QString value;
    QStringList staticTexts;
    // The accessible tree is read into local variables while the box is open, and compared once it
    // is closed.
    ErrorBoxWatcher boxes([&](QMessageBox* box) {
      QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
      QVERIFY(alert != nullptr);
      role = QString::number(alert->role());
      name = alert->text(QAccessible::Name);
      value = alert->text(QAccessible::Value);
      staticTexts = ShownStaticTexts(alert);
    });
    Edit1->setText(typed);

    QCOMPARE(boxes.Boxes().size(), 1);
    const QString message = boxes.Texts().at(0);
    QCOMPARE(role, QString::number(QAccessible::AlertMessage));
    QCOMPARE(name, kTitle);
    QCOMPARE(value, message);
    // Exactly one static text: a second label repeating the message would fail as surely as a
    // missing one.
    QCOMPARE(staticTexts, QStringList{message});
  }

  // A rejected text can be thousands of characters with no blank: on a
  // screen of 800, 1024 or 1280 pixels (QMessageBox's width limit changes at
  // 1024) the box lies within the screen and shows every line of the whole
  // message, broken inside words where it must. ctest gives the offscreen
  // platform those three screens (three-screens.json).
  void messageOfAnyLengthFitsOnScreen_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("oneLine");
    const auto rejected = [](const QString& quoted) {
      return "'" + quoted + "' is not a valid floating point value.";
    };
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The rows are made from the screens present, so each case runs once per screen and carries
    // the screen's index.
    for (int i = 0; i < screens.size(); ++i) {
      const QByteArray width = QByteArray::number(NativeWidth(screens[i]));
      const auto row = [&](const char* name, const QString& typed, const QString& expected, bool oneLine) {
        QTest::addRow("%s px, %s", width.constData(), name) << i << typed << expected << oneLine;
      };
      row("short", "-", rejected("-"), true);
      // Forty times 13 characters and a final x make 521, with blanks at which lines can break.
      const QString words = QString("not a number ").repeated(40) + "x";
      row("words", words, rejected(words), false);
      for (const int length : {800, 4058}) {
        // The leading x makes the text invalid and counts towards the length: for 800 it is one x
        // and 799 sevens.
        const QString digits = "x" + QString(length - 1, u'7');
        row(QByteArray::number(length) + " characters, no blank", digits, rejected(digits), false);
      }
      const QString cyrillic = QString(4058, QChar(0x0436));
      row("4058 Cyrillic letters", cyrillic, rejected(cyrillic), false);
      const QString overrides(4058, QChar(0x202E));
      row("4058 overrides, each shown as an escape", overrides,
          rejected(QStringLiteral("\\u202E").repeated(4058)), false);
      // One character above the limit the text is no longer quoted. The replacement already ends
      // in a full stop, so none is added.
      row("4059 characters: the short message", QString(4059, u'x'),
          "Format result longer than 4096 characters.", true);
    }
  }
  void messageOfAnyLengthFitsOnScreen() {
    QFETCH(int, screen);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, oneLine);
    QList<int> nativeWidths;
    for (QScreen* each : QGuiApplication::screens()) nativeWidths << NativeWidth(each);
    // The screens and their order are part of the test's setup; on any others the widths in the
    // row names would prove nothing.
    QVERIFY2(nativeWidths == (QList<int>{800, 1024, 1280}),
             "three screens expected: QT_QPA_PLATFORM=offscreen:configfile=<tests/app/three-screens.json>");
    // The box belongs to the active window; the main form keeps its own place.
    QScreen* target = QGuiApplication::screens().at(screen);
    QWidget window;
    window.resize(form_->size());
    // The window is centred on the target screen and made active, and only then is the error
    // raised, because the box goes to the active window's screen.
    window.move(target->availableGeometry().center() - window.rect().center());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.screen(), target);

    bool checked = false;
    ErrorBoxWatcher boxes([&](QMessageBox* box) {
      // Set first and checked at the end, so that the test cannot pass without the measurements
      // having begun.
      checked = true;
      QCOMPARE(box->screen(), target);
      const QRect area = target->availableGeometry();
      const QRect frame = box->frameGeometry();
      QVERIFY2(area.contains(frame), qPrintable(QString("box %1,%2 %3x%4 on %5,%6 %7x%8")
                                                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                                     .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
      // QMessageBox cuts off what its layout needs beyond the width it allows.
      QVERIFY2(box->width() >= box->layout()->totalMinimumSize().width(),
               qPrintable(QString("box %1 wide, its layout needs %2")
                              .arg(box->width()).arg(box->layout()->totalMinimumSize().width())));
      auto* message = box->findChild<QWidget*>("message");
      QVERIFY(message != nullptr && message->isVisible());
      // A widget in a QScrollArea is a child of its viewport, whose parent is the area: two steps
      // up. For a message that does not scroll the cast gives null, and the label itself is
      // measured.
      auto* scroll = qobject_cast<QScrollArea*>(message->parentWidget()->parentWidget());
      QWidget* shown = scroll != nullptr ? scroll : message;
      const QRect shownAt(shown->mapTo(box, QPoint(0, 0)), shown->size());
      QVERIFY2(box->rect().contains(shownAt),
               qPrintable(QString("message %1,%2 %3x%4 in a box %5x%6")
                              .arg(shownAt.x()).arg(shownAt.y()).arg(shownAt.width()).arg(shownAt.height())
                              .arg(box->width()).arg(box->height())));
      // Breaking anywhere packs the most on a line: no fewer lines will do.
      const QFontMetrics metrics(message->font());
      // The height of 1 << 24 is only room enough for any number of lines; the width is the
      // label's own.
      const int needed = metrics.boundingRect(QRect(0, 0, message->width(), 1 << 24),
                                              Qt::TextWrapAnywhere, expected).height();
      QVERIFY2(message->height() >= needed, qPrintable(QString("%1 < %2").arg(message->height()).arg(needed)));
      // A message expected on one line must also not be given a second, empty one.
      if (oneLine) QCOMPARE(message->height(), metrics.height());
      if (scroll != nullptr) {
        // The viewport is at least as wide as the message, so nothing is hidden to the side. The
        // scroll range must then be exactly what does not fit: a message 500 high in a viewport of
        // 200 needs a maximum of 300.
        QVERIFY(scroll->viewport()->width() >= message->width());
        QCOMPARE(scroll->verticalScrollBar()->maximum(), message->height() - scroll->viewport()->height());
      }
    });
    // The parser is called directly and not through Edit1, so the main form need not be active and
    // the box can belong to the window made above.
    TApplication::CallHandler([&] { numtext::ParseFloatText(typed.toStdString(), '.'); });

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
      // If this click got through, the focus would move to Edit2, and the focus check after the
      // box closes would fail.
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
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the box has come and gone when the call returns.
    QCoreApplication::sendEvent(&receiver, &event);
    QCOMPARE(boxes.Texts(), QStringList{"Receiver failed."});

    // The tool goes on.
    QTest::keyClick(Edit1, Qt::Key_4);
    QCOMPARE(Edit2->text(), QString("4"));
  }
};

// The test class is defined in this .cpp file, so the moc file generated for it has to be included
// after it.
VEXO_WINDOW_TEST_MAIN(ErrorReportTest)
#include "error_report_test.moc"
