#include "undo_history.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QSignalBlocker>
#include <memory>
#include <utility>

namespace {

struct History {
  int changes = 0;
  bool cutQueued = false;
  QString before;  // the text before the last change
  QString now;
};

// Setting a text drops Qt's whole history; the last change is then made
// again as one edit, which becomes the only step undo knows.
void KeepOnlyLastChange(QLineEdit* edit, const QString& before) {
  const int cursor = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = edit->selectionLength();
  const bool modified = edit->isModified();
  const QString now = edit->text();
  const QSignalBlocker quiet(edit);
  edit->setText(before);
  edit->selectAll();
  edit->insert(now);
  if (selectionStart >= 0) {
    // setSelection leaves the cursor at its far end; start from the other
    // end when the cursor stood at the start.
    if (cursor == selectionStart)
      edit->setSelection(selectionStart + selectionLength, -selectionLength);
    else
      edit->setSelection(selectionStart, selectionLength);
  } else {
    edit->setCursorPosition(cursor);
  }
  edit->setModified(modified);
}

}  // namespace

void BoundUndoHistory(QLineEdit* edit, int changes) {
  auto history = std::make_shared<History>();
  history->now = edit->text();
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, history, changes](const QString& text) {
    history->before = std::exchange(history->now, text);
    if (++history->changes < changes || history->cutQueued) return;
    history->cutQueued = true;
    // Not inside the change report: the edit is still finishing its action.
    QMetaObject::invokeMethod(
        edit,
        [edit, history] {
          history->cutQueued = false;
          if (edit->isRedoAvailable()) return;
          history->changes = 0;
          KeepOnlyLastChange(edit, history->before);
        },
        Qt::QueuedConnection);
  });
}
