// The main window as its description makes it: caption, border, place,
// controls, font, names for accessibility tools, first focus and Tab order.
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QTest>

#include "window_test.h"

namespace {

// The x of Edit1, Edit2 and Edit3 in controls_data(), which has to change along with it.
// QRect::right() is the last column inside a rectangle, so a label at x = 8 may be 168 wide (right
// 175), and one pixel more fails.
constexpr int kEditBoxesLeft = 176;

}  // namespace

// Checks the window in form_ against fixed values, mostly by reading properties; only tabOrder()
// sends keys. A slot ending in _data fills a table, and Qt Test runs the slot of the same name
// once for each row, where QFETCH reads the columns by their names. Most checks reach the controls
// through findChild(), so the object names are part of what is fixed here: renaming a control
// breaks the lookups as well as the accessibility checks. The focus tests also depend on the
// window being active.
class MainWindowTest : public WindowTest {
  Q_OBJECT

 private slots:
  void fixedDialogAtItsPlace() {
    QCOMPARE(form_->windowTitle(), QString("Тест функции Vexo"));
    QCOMPARE(form_->size(), QSize(306, 79));
    QCOMPARE(form_->minimumSize(), QSize(306, 79));
    // A minimum equal to the maximum is what keeps the user from resizing the window; the size
    // alone would not show that.
    QCOMPARE(form_->maximumSize(), QSize(306, 79));
    // frameGeometry() includes the caption and border, so this is the outer corner of the window
    // and not that of its client area.
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(247, 128));

    const Qt::WindowFlags flags = form_->windowFlags();
    // The window type is a value in the low bits and not a single flag. Qt::Dialog contains the
    // Qt::Window bit too, so a plain bit test would accept a dialog; the masked comparison does
    // not.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");  // empty: the label takes its text's size
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1" << QPoint(8, 7) << QSize() << "Введите действительное число";
    QTest::newRow("Label2") << "Label2" << QPoint(26, 31) << QSize() << "Программа возвращает";
    // The blank at the end belongs to the caption: it is compared exactly and counts in the width
    // the label needs. screenReadersHearCaptions_data() repeats it.
    QTest::newRow("Label3") << "Label3" << QPoint(19, 55) << QSize() << "Функция Vexo возвращает ";
    QTest::newRow("Edit1") << "Edit1" << QPoint(176, 6) << QSize(121, 21) << "";
    QTest::newRow("Edit2") << "Edit2" << QPoint(176, 30) << QSize(121, 21) << "";
    QTest::newRow("Edit3") << "Edit3" << QPoint(176, 54) << QSize(121, 21) << "";
  }
  void controls() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    // Looked up as a plain QWidget so that one table serves both kinds of control. The casts below
    // pick the checks by the real type, and a control that is neither label nor edit box fails.
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), place);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), text);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      // The whole caption shows, and it ends before the edit boxes begin.
      QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(text));
      QVERIFY2(label->geometry().right() < kEditBoxesLeft,
               qPrintable(QString("%1 ends at x = %2").arg(name).arg(label->geometry().right())));
    } else {
      auto* edit = qobject_cast<QLineEdit*>(control);
      QVERIFY(edit != nullptr);
      QCOMPARE(edit->size(), size);
      QCOMPARE(edit->text(), text);
      QVERIFY(!edit->isReadOnly());
    }
  }

  // A missing font falls back silently to a wider one that runs the labels
  // into the edit boxes.
  void fontResolvesToLiberationSans() {
    for (QWidget* control : form_->findChildren<QWidget*>()) {
      // QFont holds the font that was asked for, while QFontInfo tells which one the system really
      // chose, so only the latter can reveal a substitute.
      const QFontInfo font(control->font());
      QCOMPARE(font.family(), QString("Liberation Sans"));
      QCOMPARE(font.pixelSize(), 11);
    }
  }

  void accessibilityToolsFindControlsByName() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    QVERIFY(window != nullptr);
    QStringList editNames;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      // The names are gathered in child order, so the comparison below fixes the order of the
      // boxes for accessibility tools as well as their names and number.
      if (child->role() == QAccessible::EditableText) editNames << child->text(QAccessible::Name);
    }
    QCOMPARE(editNames, (QStringList{"Edit1", "Edit2", "Edit3"}));
  }

  // Screen readers say each label's caption, and on a box the caption of its
  // label; test tools still find the boxes by their names.
  void screenReadersHearCaptions_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("caption");
    QTest::newRow("row 1") << "Label1" << "Edit1" << "Введите действительное число";
    QTest::newRow("row 2") << "Label2" << "Edit2" << "Программа возвращает";
    QTest::newRow("row 3") << "Label3" << "Edit3" << "Функция Vexo возвращает ";
  }
  void screenReadersHearCaptions() {
    QFETCH(QString, label);
    QFETCH(QString, edit);
    QFETCH(QString, caption);
    auto* labelWidget = form_->findChild<QLabel*>(label);
    auto* editWidget = form_->findChild<QLineEdit*>(edit);
    QAccessibleInterface* labelSays = QAccessible::queryAccessibleInterface(labelWidget);
    QAccessibleInterface* editSays = QAccessible::queryAccessibleInterface(editWidget);
    QVERIFY(labelSays != nullptr && editSays != nullptr);

    QCOMPARE(labelSays->text(QAccessible::Name), caption);
    QCOMPARE(editSays->text(QAccessible::Name), edit);
    QCOMPARE(editSays->text(QAccessible::Description), caption);
    QCOMPARE(labelWidget->buddy(), editWidget);
    bool labelled = false;
    // An interface can have several relations, so the label is searched for among them. The pairs
    // hold accessible interfaces, hence the comparison through object().
    for (const auto& [other, relation] : editSays->relations(QAccessible::Label))
      labelled = labelled || other->object() == labelWidget;
    QVERIFY(labelled);
  }

  void programIconIsThere() {
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // An icon can exist without this size, which the null check above would not notice.
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
  }

  // focusWidget() is null while no window of the application is active, so this holds only once
  // the window is shown and active.
  void firstFocusInEdit1() { QCOMPARE(QApplication::focusWidget(), Edit1); }

  void tabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    QTest::newRow("Edit1 to Edit2") << "Edit1" << false << "Edit2";
    QTest::newRow("Edit2 to Edit3") << "Edit2" << false << "Edit3";
    QTest::newRow("Edit3 wraps to Edit1") << "Edit3" << false << "Edit1";
    QTest::newRow("back from Edit1 wraps to Edit3") << "Edit1" << true << "Edit3";
    QTest::newRow("back from Edit3 to Edit2") << "Edit3" << true << "Edit2";
    QTest::newRow("back from Edit2 to Edit1") << "Edit2" << true << "Edit1";
  }
  void tabOrder() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    // Fills all three boxes with "12", since the results of 12 read "12" in both forms. Each
    // target therefore has text that can be selected.
    QTest::keyClicks(Edit1, "12");
    auto* start = form_->findChild<QLineEdit*>(from);
    // Focus given with the mouse reason does not select the text, unlike focus given by Tab, and
    // the cursor is then put between the two digits. A selection seen at the end must come from
    // the key press.
    start->setFocus(Qt::MouseFocusReason);
    start->setCursorPosition(1);

    // Shift+Tab reaches a Qt widget as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);

    auto* target = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(target != nullptr);
    QTEST(target->objectName(), "to");
    // Arriving by Tab in either direction selects the whole text, so that typing replaces it.
    QCOMPARE(target->selectedText(), QString("12"));
  }
};

VEXO_WINDOW_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
