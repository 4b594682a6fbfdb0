// Qt's own texts follow the user's language: run under a Russian locale, the
// edit boxes' context menu and the error box's button are in Russian.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include "window_test.h"

namespace {

bool IsRussian(const QString& text) {
  static const QRegularExpression cyrillic("\\p{Cyrillic}");
  return text.contains(cyrillic);
}

}  // namespace

class QtTranslationsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QLocale().language() == QLocale::Russian,
             "run this test with LC_ALL=ru_RU.UTF-8");
  }

  void contextMenuInRussian() {
    const std::unique_ptr<QMenu> menu(Edit1->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text();
    QVERIFY(!texts.isEmpty());
    for (const QString& text : texts) QVERIFY2(IsRussian(text), qPrintable(texts.join(" | ")));
  }

  void errorBoxButtonInRussian() {
    QString button;
    ErrorBoxWatcher boxes([&button](QMessageBox* box) { button = box->button(QMessageBox::Ok)->text(); });
    QTest::keyClick(Edit1, Qt::Key_X);
    QCOMPARE(boxes.Boxes().size(), 1);
    // Russian keeps "OK" itself; the buttons' other words show that the
    // box's texts come from the Russian translation.
    QCOMPARE(button, QCoreApplication::translate("QPlatformTheme", "OK"));
    QVERIFY(IsRussian(QCoreApplication::translate("QPlatformTheme", "Cancel")));
  }
};

VEXO_WINDOW_TEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
