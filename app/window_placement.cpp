#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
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

void MoveIn(QWidget& window, QPoint designed) {
  const QScreen* screen = QGuiApplication::screenAt(designed);
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) return;
  const QPoint place = PlaceWithin(screen->availableGeometry(), window.frameGeometry().size(), designed);
  if (place != window.frameGeometry().topLeft()) window.move(place);
}

// The window manager frames a window some time after it is mapped; the frame
// it adds can push a window that fitted past the screen's edge.
class FrameWatcher : public QObject {
 public:
  explicit FrameWatcher(QWidget& window) : QObject(&window), window_(&window) {
    window.installEventFilter(this);
    // A window manager that never reports a frame must not leave us watching.
    QTimer::singleShot(2000, this, &QObject::deleteLater);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
      QTimer::singleShot(0, this, [this] {
        if (window_ && window_->windowState() == Qt::WindowNoState)
          MoveIn(*window_, window_->frameGeometry().topLeft());
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void KeepOnScreen(QWidget& window, QPoint designed) {
  MoveIn(window, designed);
  new FrameWatcher(window);
}
