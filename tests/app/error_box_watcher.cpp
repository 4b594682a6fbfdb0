/*
 * Polls the application's top-level windows on a timer, which keeps firing inside a modal box's
 * own event loop, and records and closes the message boxes it finds visible.
 */
#include "error_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>

ErrorBoxWatcher::ErrorBoxWatcher(std::function<void(QMessageBox*)> whileOpen, QObject* parent)
    : QObject(parent), whileOpen_(std::move(whileOpen)) {
  connect(&timer_, &QTimer::timeout, this, &ErrorBoxWatcher::Poll);
  timer_.start(5);
}

QStringList ErrorBoxWatcher::Texts() const {
  QStringList texts;
  for (const SeenBox& box : boxes_) texts << box.text;
  return texts;
}

void ErrorBoxWatcher::Poll() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box == nullptr || !box->isVisible()) continue;
    // Copied before the callback and the click, since the box may be gone once it is closed.
    boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                   box->textFormat(), box->windowModality()});
    if (whileOpen_) whileOpen_(box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      // Without an OK button, the box is ended directly.
      box->done(0);
    }
  }
}
