// Hostile input in the real window: pastes far beyond the edit box's length,
// characters outside ASCII, format directives, and a long run of random edits.
// Whatever arrives, the result boxes hold what the conversions give for the
// text Edit1 actually holds, each rejected text brings up one error box that
// quotes it as it stands, and the event loop goes on.
#include <malloc.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <random>
#include <string>

#include "expand_general_text.h"
#include "numtext/exceptions.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "window_test.h"

#if defined(__SANITIZE_ADDRESS__)
#define VEXO_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXO_TEST_SANITIZED 1
#endif
#endif

namespace {

// The title of this test program's file, hostile_input_test.
const QString kTitle = QStringLiteral("hostile_input_test");
const QString kTooLongMessage = QStringLiteral("Format result longer than 4096 characters.");
constexpr int kMegabyte = 1 << 20;
// The text limit a QLineEdit has unless told otherwise.
constexpr int kBoxLimit = 32767;

QString Rejected(const QString& text) {
  return "'" + text + "' is not a valid floating point value.";
}

// The piece over and over, cut to the length.
QString Repeat(const QString& piece, int length) {
  QString text;
  text.reserve(length + piece.size());
  while (text.size() < length) text += piece;
  text.truncate(length);
  return text;
}

// One key press and release carrying the character, as a keyboard layout
// that has it sends them. QTest::keyClicks narrows its text to Latin-1.
void TypeCharacter(QWidget* widget, QChar character) {
  QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(character.toUpper().unicode()),
                      QString(character), Qt::NoModifier);
}

void Paste(QWidget* widget, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keySequence(widget, QKeySequence(QKeySequence::Paste));
}

// True once a zero-time timer has fired within the time allowed: the event
// loop is running and not busy with what came before.
bool LoopAnswers(int milliseconds) {
  bool fired = false;
  QTimer::singleShot(0, qApp, [&fired] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  while (!fired && clock.elapsed() < milliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return fired;
}

// Resident memory not backed by a file: the heap and the like. Pages of the
// shared libraries come and go with the load on the machine, and the heap
// first gives back the free pages it holds, whose number depends on what ran
// before.
long ResidentAnonymousBytes() {
  malloc_trim(0);
  long pages = 0;
  long resident = 0;
  long shared = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld %ld", &pages, &resident, &shared) != 3) resident = shared = 0;
    std::fclose(statm);
  }
  return (resident - shared) * sysconf(_SC_PAGESIZE);
}

// Closes every message box as soon as its modal loop runs and keeps only the
// count and the last text. The random run brings up tens of thousands of
// boxes: a watcher that polls would spend most of the run waiting, and a list
// of every box would itself make memory grow.
class QuickBoxCloser : public QObject {
 public:
  QuickBoxCloser() { qApp->installEventFilter(this); }
  ~QuickBoxCloser() override { qApp->removeEventFilter(this); }

  long Count() const { return count_; }
  const QString& LastText() const { return lastText_; }
  const QString& LastCaption() const { return lastCaption_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr) return false;
    ++count_;
    lastText_ = box->text();
    lastCaption_ = box->windowTitle();
    // Queued, so that OK is pressed inside the box's own modal loop, which
    // starts only after the box is shown.
    QMetaObject::invokeMethod(
        box,
        [box] {
          if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
          else
            box->done(0);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  long count_ = 0;
  QString lastText_;
  QString lastCaption_;
};

// The offscreen platform warns about each box it shows; thousands of boxes
// would bury the log under the same line.
class QuietBoxWarnings {
 public:
  QuietBoxWarnings() { previous_ = qInstallMessageHandler(&Filter); }
  ~QuietBoxWarnings() { qInstallMessageHandler(previous_); }

 private:
  static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints"))) return;
    if (previous_ != nullptr) {
      previous_(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
  }
  static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace

class HostileInputTest : public WindowTest {
  Q_OBJECT

 private slots:
  void cleanup() {
    QGuiApplication::clipboard()->clear();
    WindowTest::cleanup();
  }

  // A paste over the selected "7" that accepted a number, by Ctrl+V: the edit
  // box keeps as much of the clipboard as its limit allows, and that text
  // alone decides what the boxes show.
  void pasteBeyondTheBoxLimit_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("general");  // empty: rejected, the boxes keep "7"
    QTest::addColumn<QString>("plain");

    const QString digits30 = "123456789012345678901234567890";
    QTest::newRow("1 MB of digits, the value ends at the limit")
        << QString(kBoxLimit - 30, '0') + digits30 + QString(kMegabyte - kBoxLimit, '9')
        << "1.23456789012346E29" << "123456789012346000000000000000";
    QTest::newRow("1 MB of digits that overflow")
        << "1" + QString(kMegabyte - 1, '0') << "" << "";
    QTest::newRow("1 MB, the wrong character cut off by the limit")
        << "12345" + QString(kBoxLimit - 5, ' ') + Repeat("x", kMegabyte - kBoxLimit)
        << "12345" << "12345";
    QTest::newRow("1 MB of letters") << Repeat("x", kMegabyte) << "" << "";
    QTest::newRow("1 MB of number characters out of order")
        << Repeat("1e+5.-3 ", kMegabyte) << "" << "";

    QTest::newRow("full: leading zeros") << QString(kBoxLimit - 1, '0') + "7" << "7" << "7";
    QTest::newRow("full: sign and leading zeros")
        << "-" + QString(kBoxLimit - 2, '0') + "1" << "-1" << "-1";
    QTest::newRow("full: blanks around the number")
        << QString(kBoxLimit / 2, ' ') + "5" + QString(kBoxLimit - 1 - kBoxLimit / 2, ' ')
        << "5" << "5";
    QTest::newRow("full: exponent with leading zeros")
        << "5e" + QString(kBoxLimit - 3, '0') + "1" << "50" << "50";
    QTest::newRow("full: fraction scaled to zero")
        << "0." + QString(kBoxLimit - 7, '0') + "12345" << "0" << "0";
    QTest::newRow("full: integer digits overflow")
        << "1" + QString(kBoxLimit - 1, '0') << "" << "";
    QTest::newRow("full: fraction digits overflow the accumulator")
        << "0." + QString(kBoxLimit - 2, '9') << "" << "";
    QTest::newRow("full: blanks only") << QString(kBoxLimit, ' ') << "" << "";
    QTest::newRow("full: a letter in the last place")
        << QString(kBoxLimit - 1, '1') + "x" << "" << "";
  }
  void pasteBeyondTheBoxLimit() {
    QFETCH(QString, pasted);
    QFETCH(QString, general);
    QCOMPARE(Edit1->maxLength(), kBoxLimit);
    QTest::keyClick(Edit1, Qt::Key_7);
    QTest::keySequence(Edit1, QKeySequence(QKeySequence::SelectAll));
    ErrorBoxWatcher boxes;

    QElapsedTimer clock;
    clock.start();
    Paste(Edit1, pasted);
    form_->grab();  // paints the long line as the screen would
    const qint64 spent = clock.elapsed();

    QVERIFY2(LoopAnswers(5000), "the event loop stopped answering after the paste");
    QVERIFY2(spent < 10000, qPrintable(QString("the paste took %1 ms").arg(spent)));
    QCOMPARE(Edit1->text(), pasted.left(kBoxLimit));
    if (general.isEmpty()) {
      QCOMPARE(boxes.Texts(), QStringList{kTooLongMessage});
      QCOMPARE(Edit2->text(), QString("7"));
      QCOMPARE(Edit3->text(), QString("7"));
    } else {
      QCOMPARE(boxes.Texts(), QStringList{});
      QCOMPARE(Edit2->text(), general);
      QTEST(Edit3->text(), "plain");
    }
  }

  // Characters beyond ASCII and format directives are never part of a number:
  // each text is rejected with one box that quotes it exactly as it stands,
  // and the boxes keep the results of the number Edit1 held before.
  void quotedAsItStands_data() {
    QTest::addColumn<QString>("before");  // an accepted number typed first
    QTest::addColumn<int>("caret");       // where the edit happens; -1: over the whole text
    QTest::addColumn<bool>("typed");      // typed one key at a time, else pasted
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("text");  // Edit1 afterwards
    QTest::addColumn<QStringList>("boxes");

    const auto row = [](const char* name, const QString& before, int caret, bool typed,
                        const QString& entered, const QString& text) {
      QTest::newRow(name) << before << caret << typed << entered << text
                          << QStringList{Rejected(text)};
    };
    const QString arabicIndic12 = QString(QChar(0x0661)) + QChar(0x0662);
    const QString noBreakSpace(QChar(0x00A0));

    row("Cyrillic word pasted", "12", -1, false, "пять", "пять");
    row("Cyrillic letter typed after a digit", "5", 1, true, "д", "5д");
    row("Cyrillic capital typed before a digit", "5", 0, true, "Ж", "Ж5");
    row("Cyrillic е in the place of the exponent letter", "15", 1, true, "е", "1е5");
    row("Cyrillic о pasted for zeros", "1", 1, false, "оо", "1оо");
    row("emoji pasted after a digit", "5", 1, false, QString::fromUtf16(u"\U0001F600"),
        QString::fromUtf16(u"5\U0001F600"));
    row("Arabic-Indic digits pasted", "12", -1, false, arabicIndic12, arabicIndic12);
    row("Arabic-Indic digit typed after digits", "12", 2, true, QString(QChar(0x0663)),
        "12" + QString(QChar(0x0663)));
    row("Arabic-Indic digits zero to nine", "0", -1, false,
        QString::fromUtf16(u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"),
        QString::fromUtf16(u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"));
    row("Arabic-Indic digit with a decimal point", "5", 0, false, QString(QChar(0x0663)) + ".",
        QString(QChar(0x0663)) + ".5");
    row("no-break space typed before a digit", "5", 0, true, noBreakSpace, noBreakSpace + "5");
    row("no-break space typed after a digit", "5", 1, true, noBreakSpace, "5" + noBreakSpace);
    row("no-break spaces pasted around a number", "7", -1, false,
        noBreakSpace + "7" + noBreakSpace, noBreakSpace + "7" + noBreakSpace);
    row("tab pasted before 1", "1", 0, false, "\t", "\t1");
    row("tab pasted after 1", "1", 1, false, "\t", "1\t");
    row("tabs pasted around a number", "1", -1, false, "\t-2.5\t", "\t-2.5\t");

    row("printf directives and quotes", "5", -1, false, "5%s'%d%n'", "5%s'%d%n'");
    row("Qt argument markers", "5", -1, false, "%1%2 %L1", "%1%2 %L1");
    row("percent signs only", "5", -1, false, "%%", "%%");
    row("lone quote", "5", -1, false, "'", "'");
    row("quote after a number", "5", 1, true, "'", "5'");
    row("percent after a number", "100", 3, true, "%", "100%");
    row("many directives", "5", -1, false, Repeat("%s%n", 4000), Repeat("%s%n", 4000));
    QTest::newRow("directives typed one key at a time")
        << "5" << 1 << true << "%s'" << "5%s'"
        << QStringList{Rejected("5%"), Rejected("5%s"), Rejected("5%s'")};

    // The limit of the quoted text counts characters, as it counts bytes of a
    // single-byte code page; a Cyrillic letter is one of either.
    row("Latin text at the longest quoted length", "5", -1, false, Repeat("x", 4058),
        Repeat("x", 4058));
    row("Cyrillic text at the longest quoted length", "5", -1, false, Repeat("ж", 4058),
        Repeat("ж", 4058));
    QTest::newRow("Cyrillic text one letter longer")
        << "5" << -1 << false << Repeat("ж", 4059) << Repeat("ж", 4059)
        << QStringList{kTooLongMessage};
  }
  void quotedAsItStands() {
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(bool, typed);
    QFETCH(QString, entered);
    QTest::keyClicks(Edit1, before);
    const QString general = Edit2->text();
    const QString plain = Edit3->text();
    QVERIFY(!general.isEmpty());
    if (caret < 0)
      Edit1->selectAll();
    else
      Edit1->setCursorPosition(caret);
    ErrorBoxWatcher boxes;

    if (typed) {
      for (QChar character : entered) {
        TypeCharacter(Edit1, character);
        // The next key reaches the window only once it is active again, after
        // the box that the last one brought up.
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
      }
    } else {
      Paste(Edit1, entered);
    }

    QTEST(Edit1->text(), "text");
    QTEST(boxes.Texts(), "boxes");
    for (const SeenBox& box : boxes.Boxes()) QCOMPARE(box.caption, kTitle);
    QCOMPARE(Edit2->text(), general);
    QCOMPARE(Edit3->text(), plain);
    QTRY_COMPARE(QApplication::focusWidget(), Edit1);
  }

  // A long run of random edits through the edit box's own editing operations,
  // which report each change as typing does. After each one the boxes hold the
  // conversions of Edit1's text, or the last accepted results with one error
  // box shown and closed; memory stays flat across the run.
  void randomEdits() {
#ifdef VEXO_TEST_SANITIZED
    // Every modal box is slow under the sanitizers; fewer edits keep the run short.
    constexpr int kEdits = 50000;
    constexpr int kWarmUp = 5000;
#else
    constexpr int kEdits = 100000;
    constexpr int kWarmUp = 10000;
#endif
    const QString alphabet = "0123456789.e-+ x";
    const QString digits = alphabet.left(10);
    const char separator = numtext::DecimalSeparator();
    std::mt19937 random(20240605);
    const auto below = [&random](int bound) {
      return std::uniform_int_distribution<int>(0, bound - 1)(random);
    };
    // Digits come up more often than the others, so that under a third of the
    // texts are rejected: each error box costs far more than an edit.
    const auto randomCharacter = [&] {
      const QString& from = below(3) != 0 ? digits : alphabet;
      return QString(from.at(below(from.size())));
    };

    QuickBoxCloser boxes;
    QuietBoxWarnings quiet;
    long reports = 0;  // changes Edit1 reported to the handler
    QObject reportCounter;
    connect(Edit1, &QLineEdit::textChanged, &reportCounter, [&reports] { ++reports; });
    QString general;  // what the boxes should show
    QString plain;
    long residentAfterWarmUp = 0;
    long rejected = 0;
    QElapsedTimer clock;
    clock.start();

    for (int i = 0; i < kEdits; ++i) {
      if (i == kWarmUp) residentAfterWarmUp = ResidentAnonymousBytes();
      const QString before = Edit1->text();
      const long boxesBefore = boxes.Count();
      const long reportsBefore = reports;
      const int length = before.size();
      const int choice = below(100);
      // Long texts shrink more often, so that the run keeps meeting numbers.
      const int insertShare = length < 12 ? 50 : 30;
      if (choice < 2) {
        Edit1->clear();
      } else if (choice < insertShare || length == 0) {
        Edit1->setCursorPosition(below(length + 1));
        Edit1->insert(randomCharacter());
      } else if (choice < 75) {
        Edit1->setCursorPosition(below(length + 1));
        if (below(2) == 0)
          Edit1->backspace();
        else
          Edit1->del();
      } else {
        const int start = below(length);
        Edit1->setSelection(start, 1 + below(length - start));
        QString replacement;
        for (int n = below(3); n > 0; --n) replacement += randomCharacter();
        Edit1->insert(replacement);
      }

      const QString text = Edit1->text();
      const std::string bytes = text.toStdString();
      // Typing over a selection with the same characters is an editing action
      // too, and reported like any other.
      const long reported = reports - reportsBefore;
      const bool reportsRight = text != before ? reported == 1 : reported <= 1;
      const numtext::ParseResult parsed = numtext::TryParseFloatText(bytes, separator);
      const bool isNumber = !text.isEmpty() && parsed.ok();
      if (isNumber) {
        const numtext::GeneralText generalText = numtext::FloatToGeneralText(parsed.value, separator);
        general = QString::fromStdString(generalText.str());
        plain = QString::fromStdString(vexotest::ExpandGeneralText(generalText.view(), separator));
      }
      const bool boxExpected = reported == 1 && !text.isEmpty() && !isNumber;
      rejected += boxExpected;
      const bool ok = reportsRight && boxes.Count() == boxesBefore + (boxExpected ? 1 : 0) &&
                      (!boxExpected || boxes.LastText() == Rejected(text)) &&
                      Edit2->text() == general && Edit3->text() == plain &&
                      QApplication::activeModalWidget() == nullptr;
      if (!ok) {
        QFAIL(qPrintable(QString("edit %1: \"%2\" -> \"%3\": %4 reports, boxes %5 (expected %6, "
                                 "last \"%7\"), Edit2 \"%8\" (expected \"%9\"), Edit3 \"%10\" "
                                 "(expected \"%11\")")
                             .arg(i)
                             .arg(before, text)
                             .arg(reported)
                             .arg(boxes.Count() - boxesBefore)
                             .arg(boxExpected ? 1 : 0)
                             .arg(boxes.LastText(), Edit2->text(), general,
                                  Edit3->text(), plain)));
      }
    }
    const long residentAtEnd = ResidentAnonymousBytes();
    const qint64 spent = clock.elapsed();
    qInfo("%d edits, %ld rejected, %lld ms, heap %ld KiB after warm-up, %ld KiB at the end",
          kEdits, rejected, static_cast<long long>(spent), residentAfterWarmUp / 1024,
          residentAtEnd / 1024);

    QCOMPARE(boxes.LastCaption(), kTitle);
    QVERIFY(rejected > kEdits / 10);  // the run met enough rejected texts
    QVERIFY(rejected < kEdits * 9 / 10);  // and enough accepted ones
    QVERIFY2(LoopAnswers(5000), "the event loop stopped answering after the run");
#ifndef VEXO_TEST_SANITIZED
    // The sanitizer's allocator holds freed memory back on purpose.
    constexpr long kMemoryGrowthBound = 2L << 20;
    QVERIFY2(residentAtEnd - residentAfterWarmUp < kMemoryGrowthBound,
             qPrintable(QString("resident heap memory grew by %1 KiB")
                            .arg((residentAtEnd - residentAfterWarmUp) / 1024)));
#endif
  }
};

VEXO_WINDOW_TEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
