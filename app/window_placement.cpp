#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

QPoint PlaceWithin(const QRect& area, QSize frame, QPoint designed) {
  const int x = std::max(area.left(), std::min(designed.x(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(designed.y(), area.bottom() + 1 - frame.height()));
  return {x, y};
}

// Before the window manager has framed the window its frame is unknown;
// reserve room for a usual one, so that the window manager takes the place
// as given rather than choosing one itself.
constexpr QMargins kUsualFrame(4, 24, 4, 4);

void MoveIn(QWidget& window, QPoint designed) {
  const QScreen* screen = QGuiApplication::screenAt(designed);
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) return;
  QSize frame = window.frameGeometry().size();
  if (frame == window.size()) frame = frame.grownBy(kUsualFrame);
  const QPoint place = PlaceWithin(screen->availableGeometry(), frame, designed);
  if (place != window.frameGeometry().topLeft()) window.move(place);
}

// The window manager frames a window some time after it is mapped, and Qt
// learns of the frame without any event to the widget; the frame can push a
// window that fitted past the screen's edge. So the frame is looked for a
// few times, and once it is known the window is placed again, and that is all.
class FrameWatcher : public QObject {
 public:
  FrameWatcher(QWidget& window, QPoint designed) : QObject(&window), window_(window), designed_(designed) {
    connect(&timer_, &QTimer::timeout, this, &FrameWatcher::Look);
    timer_.start(20);
  }

 private:
  void Look() {
    // A window manager that never reports a frame must not leave us watching.
    const bool framed = window_.frameGeometry().size() != window_.size();
    if (!framed && ++looks_ < 100) return;
    timer_.stop();
    if (framed && window_.windowState() == Qt::WindowNoState) MoveIn(window_, designed_);
    deleteLater();
  }

  QWidget& window_;
  QPoint designed_;
  QTimer timer_;
  int looks_ = 0;
};

}  // namespace

void KeepOnScreen(QWidget& window, QPoint designed) {
  MoveIn(window, designed);
  new FrameWatcher(window, designed);
}
