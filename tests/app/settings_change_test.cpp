// A change of the user's regional settings, announced by Qt's locale-change
// event, brings in the new decimal separator from the next change of Edit1 on.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>

#include "locales.h"
#include "numtext/format_settings.h"
#include "window_test.h"

namespace {

// Restores one environment variable when the test ends.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    // Copied, since a later setenv may invalidate getenv's pointer; for an unset variable value_
    // stays disengaged, and the destructor unsets it again.
    if (const char* value = std::getenv(name)) value_ = value;
  }
  ~SavedVariable() {
    if (value_) {
      setenv(name_, value_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied: the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> value_;
};

void AnnounceSettingsChange() {
  // sendEvent delivers before it returns, so the event can live on the stack and its effect can be
  // checked at once.
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

}  // namespace

class SettingsChangeTest : public WindowTest {
  Q_OBJECT

 private slots:
  void separatorFollowsAnnouncedChange() {
    const std::optional<std::string> commaLocale = vexotest::CommaLocale();
    if (!commaLocale && vexotest::MissingLocaleFails()) QFAIL("no installed locale has \",\" as its decimal separator");
    if (!commaLocale) QSKIP("no installed locale has \",\" as its decimal separator");
    // Saved before the first change; the destructors also restore both when a failed QCOMPARE
    // returns early.
    SavedVariable all("LC_ALL"), numeric("LC_NUMERIC");
    // LC_ALL overrides LC_NUMERIC, so while set it would hide the changes below.
    unsetenv("LC_ALL");
    setenv("LC_NUMERIC", "C.UTF-8", 1);
    AnnounceSettingsChange();
    ErrorBoxWatcher boxes;

    QTest::keyClicks(Edit1, "1.5");
    QCOMPARE(Edit2->text(), QString("1.5"));

    // Without the announcement the old separator stays.
    setenv("LC_NUMERIC", commaLocale->c_str(), 1);
    QTest::keyClick(Edit1, Qt::Key_2);
    QCOMPARE(Edit2->text(), QString("1.52"));

    AnnounceSettingsChange();
    // The announcement alone rewrites no result: both boxes keep the point until Edit1 changes.
    QCOMPARE(Edit2->text(), QString("1.52"));
    QCOMPARE(Edit3->text(), QString("1.52"));

    QTest::keySequence(Edit1, QKeySequence::SelectAll);
    // Typing replaces the selection key by key, so the box count below also covers the unfinished
    // "2,".
    QTest::keyClicks(Edit1, "2,5");
    QCOMPARE(Edit2->text(), QString("2,5"));
    QCOMPARE(Edit3->text(), QString("2,5"));
    QCOMPARE(boxes.Boxes().size(), 0);

    setenv("LC_NUMERIC", "C.UTF-8", 1);
    AnnounceSettingsChange();
    QCOMPARE(numtext::DecimalSeparator(), '.');
  }
};

VEXO_WINDOW_TEST_MAIN(SettingsChangeTest)
#include "settings_change_test.moc"
