// The window as a real X server and window manager place it: at its designed
// place when it fits there, else moved in just far enough to be wholly on the
// screen, whatever the scale.
#include <QScreen>
#include <QTest>

#include "window_test.h"

namespace {

constexpr QPoint kDesignedPlace(247, 128);

}  // namespace

class WindowManagerTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    // The window manager frames new windows: it has started.
    QWidget probe;
    probe.show();
    QTRY_VERIFY_WITH_TIMEOUT(probe.frameGeometry().size() != probe.size(), 20000);
  }
  void init() {
    WindowTest::init();
    if (QTest::currentTestFailed()) return;
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // The window manager's frame comes after the window is mapped.
    QTRY_VERIFY(form_->frameGeometry().size() != form_->size());
    QTest::qWait(200);
  }

  void wholeWindowOnScreenNearItsPlace() {
    const QRect screen = form_->screen()->availableGeometry();
    const QRect frame = form_->frameGeometry();
    const QString where = QString("frame %1,%2 %3x%4 on %5x%6")
                              .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                              .arg(screen.width()).arg(screen.height());
    QTRY_VERIFY2(screen.contains(form_->frameGeometry()), qPrintable(where));
    const QPoint place = form_->frameGeometry().topLeft();
    const bool fitsAcross = kDesignedPlace.x() + frame.width() <= screen.right() + 1;
    const bool fitsDown = kDesignedPlace.y() + frame.height() <= screen.bottom() + 1;
    QCOMPARE(place.x(), fitsAcross ? kDesignedPlace.x() : screen.right() + 1 - frame.width());
    QCOMPARE(place.y(), fitsDown ? kDesignedPlace.y() : screen.bottom() + 1 - frame.height());
  }
};

VEXO_WINDOW_TEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
