// What the result boxes show while a number is typed into Edit1.
#include <QSignalSpy>
#include <QTest>

#include "numtext/format_settings.h"
#include "window_test.h"

// Types into Edit1 one key at a time and reads the general form of the number in Edit2, its plain
// form in Edit3 and the error boxes recorded by boxes_. Each key makes a new text that is
// converted at once, so a row tests all the beginnings of its text and not just the end. A
// rejected beginning adds one error box and leaves the results of the last accepted one. The
// decimal separator is a setting outside the window and has to be in place before the first key.
class NumberEntryTest : public WindowTest {
  Q_OBJECT

 public:
  NumberEntryTest() : WindowTest(ErrorBoxes::kWatched) {}

 private slots:
  void resultBoxesStartEmpty() {
    QCOMPARE(Edit1->text(), QString());
    QCOMPARE(Edit2->text(), QString());
    QCOMPARE(Edit3->text(), QString());
    // Lets the event loop run for a moment, so that a box opened late by a timer or posted event
    // would still be counted.
    QTest::qWait(20);
    QCOMPARE(boxes_->Boxes().size(), 0);
  }

  void typing_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("general");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QStringList>("errors");  // one box per rejected text on the way

    const auto rejected = [](const QString& text) {
      return "'" + text + "' is not a valid floating point value.";
    };
    QTest::newRow("integer") << '.' << "12" << "12" << "12" << QStringList{};
    QTest::newRow("point typed last") << '.' << "5." << "5" << "5" << QStringList{};
    // A point without digits is accepted and reads as zero, while a lone minus or blank is
    // rejected.
    QTest::newRow("point alone") << '.' << "." << "0" << "0" << QStringList{};
    // "1", "1e" and "1e-" are each accepted as 1, so typing an exponent raises no box on the way.
    QTest::newRow("exponent without digits") << '.' << "1e-" << "1" << "1" << QStringList{};
    QTest::newRow("large exponent") << '.' << "1.5E20" << "1.5E20"
                                    << "150000000000000000000" << QStringList{};
    QTest::newRow("small exponent") << '.' << "1e-5" << "1E-5" << "0.00001" << QStringList{};
    // Results keep 15 significant digits: 1234567890123456 rounds to 1.23456789012346E15, and the
    // plain form fills the lost place with a zero.
    QTest::newRow("sixteen digits") << '.' << "1234567890123456" << "1.23456789012346E15"
                                    << "1234567890123460" << QStringList{};
    QTest::newRow("trailing blank") << '.' << "5 " << "5" << "5" << QStringList{};
    // The blank alone is rejected, then " 5" is accepted as 5. A blank is thus an error only while
    // no number follows it.
    QTest::newRow("leading blank fails first") << '.' << " 5" << "5" << "5"
                                               << QStringList{rejected(" ")};
    QTest::newRow("lone blank") << '.' << " " << "" << "" << QStringList{rejected(" ")};
    QTest::newRow("minus fails first") << '.' << "-5" << "-5" << "-5"
                                       << QStringList{rejected("-")};
    QTest::newRow("letter after a number") << '.' << "1x" << "1" << "1"
                                           << QStringList{rejected("1x")};
    // Both "1," and "1,5" are rejected, which makes two boxes, and the results stay at those of
    // "1".
    QTest::newRow("comma is no separator") << '.' << "1,5" << "1" << "1"
                                           << QStringList{rejected("1,"), rejected("1,5")};
    QTest::newRow("comma separator") << ',' << "1,5" << "1,5" << "1,5" << QStringList{};
    QTest::newRow("point fails with comma separator")
        << ',' << "1.5" << "1" << "1" << QStringList{rejected("1."), rejected("1.5")};
    // Only the lone minus is rejected; from "-1" on each text is accepted. The separator is used
    // for reading and for both results.
    QTest::newRow("comma in the mantissa") << ',' << "-1,5e-5" << "-1,5E-5" << "-0,000015"
                                           << QStringList{rejected("-")};
    QTest::newRow("comma, large exponent") << ',' << "2,5E20" << "2,5E20"
                                           << "250000000000000000000" << QStringList{};
  }
  void typing() {
    QFETCH(char, separator);
    QFETCH(QString, typed);
    numtext::SetDecimalSeparator(separator);

    QTest::keyClicks(Edit1, typed);

    // A rejected text stays in Edit1 as typed; only the results are held back.
    QCOMPARE(Edit1->text(), typed);
    QTEST(Edit2->text(), "general");
    QTEST(Edit3->text(), "plain");
    // The lists are compared whole, so the number and order of the boxes count too.
    QTEST(boxes_->Texts(), "errors");
  }

  void backspaceToEmptyKeepsLastResults() {
    QTest::keyClicks(Edit1, "12");
    QTest::keyClick(Edit1, Qt::Key_Backspace);
    QCOMPARE(Edit2->text(), QString("1"));
    QCOMPARE(Edit3->text(), QString("1"));

    // An empty box is no error, unlike a lone blank, but it gives no new result either.
    QTest::keyClick(Edit1, Qt::Key_Backspace);
    QCOMPARE(Edit1->text(), QString());
    QCOMPARE(Edit2->text(), QString("1"));
    QCOMPARE(Edit3->text(), QString("1"));
    QCOMPARE(boxes_->Boxes().size(), 0);
  }

  void sameResultsAreNotWrittenAgain() {
    QTest::keyClicks(Edit1, "7");
    // Setting a QLineEdit to the text it already has emits no textChanged, so the signal counts
    // alone would miss a rewrite. The cursor is the better witness: position 1 is the end of "7",
    // and a rewrite that shows the start of the text would move it to 0.
    Edit2->setCursorPosition(1);
    QSignalSpy edit2Changes(Edit2, &QLineEdit::textChanged);
    QSignalSpy edit3Changes(Edit3, &QLineEdit::textChanged);

    // "7." is a new text with the same value, so the entry is accepted and both results come out
    // as "7" again.
    QTest::keyClick(Edit1, Qt::Key_Period);

    QCOMPARE(Edit2->text(), QString("7"));
    QCOMPARE(Edit3->text(), QString("7"));
    QCOMPARE(edit2Changes.count(), 0);
    QCOMPARE(edit3Changes.count(), 0);
    QCOMPARE(Edit2->cursorPosition(), 1);  // the box was left alone
  }

  void resultBoxesTakeTypingWithoutReacting() {
    QTest::keyClicks(Edit1, "5");
    QTest::mouseClick(Edit2, Qt::LeftButton);
    // The click may put the cursor on either side of the digit; End makes sure the "x" lands after
    // it.
    QTest::keyClick(Edit2, Qt::Key_End);
    QTest::keyClicks(Edit2, "x");
    QCOMPARE(Edit2->text(), QString("5x"));
    QCOMPARE(Edit3->text(), QString("5"));

    // The next accepted entry rewrites Edit2, though its general form is the
    // same as before the user typed there.
    QTest::mouseClick(Edit1, Qt::LeftButton);
    QTest::keyClick(Edit1, Qt::Key_End);
    QTest::keyClick(Edit1, Qt::Key_Period);
    QCOMPARE(Edit2->text(), QString("5"));
    QCOMPARE(boxes_->Boxes().size(), 0);
  }

  void longResultShowsItsStart() {
    QTest::keyClicks(Edit1, "1e30");
    QCOMPARE(Edit3->text(), "1" + QString(30, '0'));
    // With the cursor at the end, a QLineEdit scrolls to the last digits. At 0 it shows the
    // leading ones, which matter more in a 31-digit number.
    QCOMPARE(Edit3->cursorPosition(), 0);
  }
};

VEXO_WINDOW_TEST_MAIN(NumberEntryTest)
#include "number_entry_test.moc"
