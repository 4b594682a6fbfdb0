// Edit1Change runs once per editing action that changes Edit1's text,
// synchronously, with the text that action left, and never otherwise.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include "window_test.h"

// The tests send real key sequences to the window's boxes and count textChanged signals with a
// QSignalSpy, which is made after the setup so that only the action under test is counted.
class EditingActionsTest : public WindowTest {
  Q_OBJECT

 public:
  EditingActionsTest() : WindowTest(ErrorBoxes::kWatched) {}

 private slots:
  // The first four columns drive the action; the last three are looked up by name in the QTEST
  // calls, so a renamed column must be renamed there too.
  void eachActionReportsOnce_data() {
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<QKeySequence>("keysFirst");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QKeySequence>("action");
    QTest::addColumn<QString>("text");     // Edit1 after the action
    QTest::addColumn<int>("reports");      // change reports the action made
    QTest::addColumn<QString>("general");  // Edit2 after the action

    const QKeySequence none;
    const QKeySequence undo(QKeySequence::Undo);
    QTest::newRow("typing") << "1" << none << "" << QKeySequence(Qt::Key_2) << "12" << 1 << "12";
    QTest::newRow("backspace") << "12" << none << "" << QKeySequence(Qt::Key_Backspace) << "1"
                               << 1 << "1";
    // Home puts the cursor before the 1, so that Delete has a character to remove; without it the
    // case would be the one of the last row.
    QTest::newRow("delete") << "12" << QKeySequence(Qt::Key_Home) << ""
                            << QKeySequence(Qt::Key_Delete) << "2" << 1 << "2";
    // Edit1 ends empty while Edit2 still shows 12: clearing the text is reported once but leaves
    // the last result standing.
    QTest::newRow("cut everything") << "12" << QKeySequence(QKeySequence::SelectAll) << ""
                                    << QKeySequence(QKeySequence::Cut) << "" << 1 << "12";
    QTest::newRow("paste") << "1" << none << "25" << QKeySequence(QKeySequence::Paste) << "125"
                           << 1 << "125";
    QTest::newRow("paste over a selection") << "12" << QKeySequence(QKeySequence::SelectAll)
                                            << "-3" << QKeySequence(QKeySequence::Paste) << "-3"
                                            << 1 << "-3";
    QTest::newRow("typing over a selection") << "12" << QKeySequence(QKeySequence::SelectAll)
                                             << "" << QKeySequence(Qt::Key_9) << "9" << 1 << "9";
    // Backspace turns 12 into 1, and the undo under test brings 12 back as one change.
    QTest::newRow("undo") << "12" << QKeySequence(Qt::Key_Backspace) << "" << undo << "12" << 1
                          << "12";
    // Two keys go first: Backspace makes 1, then undo[0], the first key of the platform's undo
    // shortcut, restores 12. Only then is there something to redo, and redo gives 1 again.
    QTest::newRow("redo") << "12" << QKeySequence(QKeyCombination(Qt::Key_Backspace), undo[0]) << ""
                          << QKeySequence(QKeySequence::Redo) << "1" << 1 << "1";
    // Three keys form one action: to the start, select to the end, then drop the selection. The
    // cursor and the selection change but the text does not, so no report is due.
    QTest::newRow("moving and selecting")
        << "12" << none << "" << QKeySequence(QKeyCombination(Qt::Key_Home), Qt::SHIFT | Qt::Key_End,
                        QKeyCombination(Qt::Key_Left))
        << "12" << 0 << "12";
    QTest::newRow("delete at the end") << "12" << none << "" << QKeySequence(Qt::Key_Delete)
                                       << "12" << 0 << "12";
  }
  void eachActionReportsOnce() {
    QFETCH(QString, typedFirst);
    QFETCH(QKeySequence, keysFirst);
    QFETCH(QString, clipboard);
    QFETCH(QKeySequence, action);
    QTest::keyClicks(Edit1, typedFirst);
    // An empty sequence, the none of the table, presses nothing.
    QTest::keySequence(Edit1, keysFirst);
    // A row with an empty clipboard column leaves the clipboard as it was, so such a row must not
    // paste.
    if (!clipboard.isEmpty()) QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy reports(Edit1, &QLineEdit::textChanged);

    QTest::keySequence(Edit1, action);

    QTEST(Edit1->text(), "text");
    QTEST(static_cast<int>(reports.count()), "reports");
    // The text carried by a report must already be the final one, so a report of some halfway text
    // fails here even if the count is right.
    for (const QList<QVariant>& report : reports) QCOMPARE(report.at(0).toString(), Edit1->text());
    QTEST(Edit2->text(), "general");
    QCOMPARE(boxes_->Boxes().size(), 0);
  }

  // A paste in a one-line box keeps what comes before the first line break
  // or NUL of the pasted text, and the text around it: one change, no box.
  void pasteKeepsItsFirstLine_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    // The cursor ends behind the inserted part: 12.5 has four characters, hence 4.
    QTest::newRow("copied from a terminal") << "Edit1" << "" << 0 << "12.5\n" << "12.5" << 4;
    QTest::newRow("CR LF") << "Edit1" << "" << 0 << "12.5\r\n" << "12.5" << 4;
    QTest::newRow("lone CR") << "Edit1" << "" << 0 << "7\r8" << "7" << 1;
    // The length 3 is given outright, since the NUL would otherwise end the string after the 7.
    QTest::newRow("NUL") << "Edit1" << "" << 0 << QString::fromLatin1("7\0" "8", 3) << "7" << 1;
    // Only the 2 is kept of the pasted text; put between 1 and 9 it gives 129, with the cursor at
    // 2.
    QTest::newRow("into the middle") << "Edit1" << "19" << 1 << "2\n3\n4" << "129" << 2;
    // The lone minus would be rejected, but it lands before the 5 in a single change, so the
    // handler only meets -5 and no box appears.
    QTest::newRow("second line dropped before the text after the cursor")
        << "Edit1" << "5" << 0 << "-\n-" << "-5" << 1;
    QTest::newRow("result box too") << "Edit2" << "1" << 1 << "5\n6" << "15" << 2;
  }
  void pasteKeepsItsFirstLine() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    // The box is found by its object name, so that the same steps serve Edit1 and Edit2.
    auto* edit = form_->findChild<QLineEdit*>(box);
    edit->setFocus();
    QTest::keyClicks(edit, before);
    edit->setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy reports(edit, &QLineEdit::textChanged);

    QTest::keySequence(edit, QKeySequence(QKeySequence::Paste));
    QCoreApplication::processEvents();

    QTEST(edit->text(), "after");
    QTEST(edit->cursorPosition(), "cursorAfter");
    QCOMPARE(reports.count(), 1);
    QCOMPARE(boxes_->Boxes().size(), 0);
    // The numbers in the Edit1 rows are chosen so that their general form equals the typed text.
    if (edit == Edit1) QCOMPARE(Edit2->text(), edit->text());
    // One undo must take back the whole paste and nothing typed before it.
    QTest::keySequence(edit, QKeySequence(QKeySequence::Undo));
    QCOMPARE(edit->text(), before);
  }

  // The undo history is bounded, but undo takes back at least the last
  // change whatever the count: wiping a long number on any change is never
  // final.
  void undoTakesBackTheLastChange_data() {
    QTest::addColumn<int>("typed");  // changes before the wipe
    // The counts lie close on both sides of 100, with a single change and some much longer
    // histories besides.
    for (const int typed : {1, 98, 99, 100, 101, 199, 250})
      QTest::addRow("wipe after %d changes", typed) << typed;
  }
  void undoTakesBackTheLastChange() {
    QFETCH(int, typed);
    QString number;
    for (int i = 0; i < typed; ++i) {
      // The digits run from 1 to 9 and start again: i = 8 gives 9 and i = 9 gives 1. A digit lost
      // or doubled by undo therefore shows in the comparison.
      const QChar digit(u'1' + i % 9);
      number += digit;
      QTest::keyClick(Edit1, digit.toLatin1());
      QCoreApplication::processEvents();
    }
    // Selecting everything first makes the wipe a single change, which one undo has to bring back
    // in full, all 250 digits in the longest row.
    QTest::keySequence(Edit1, QKeySequence(QKeySequence::SelectAll));
    QTest::keyClick(Edit1, Qt::Key_Delete);
    QCoreApplication::processEvents();
    QCOMPARE(Edit1->text(), QString());

    QTest::keySequence(Edit1, QKeySequence(QKeySequence::Undo));
    QCoreApplication::processEvents();

    QCOMPARE(Edit1->text(), number);
    QCOMPARE(boxes_->Boxes().size(), 0);
    // And it can be done again.
    QTest::keySequence(Edit1, QKeySequence(QKeySequence::Redo));
    QCOMPARE(Edit1->text(), QString());
  }

  // Tab goes through the three boxes in turn; moving the focus must neither change Edit1's text
  // nor put a result in Edit2.
  void focusMovesRunNothing() {
    QSignalSpy reports(Edit1, &QLineEdit::textChanged);
    QTest::keyClick(Edit1, Qt::Key_Tab);
    QTest::keyClick(Edit2, Qt::Key_Tab);
    QTest::keyClick(Edit3, Qt::Key_Tab);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(Edit2->text(), QString());
  }
};

VEXO_WINDOW_TEST_MAIN(EditingActionsTest)
#include "editing_actions_test.moc"
