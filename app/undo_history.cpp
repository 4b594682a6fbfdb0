#include "undo_history.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QSignalBlocker>
#include <memory>

namespace {

void DropUndoHistory(QLineEdit* edit) {
  const int cursor = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = edit->selectionLength();
  const bool modified = edit->isModified();
  {
    // Setting the same text clears the history; it is no change of the text.
    const QSignalBlocker quiet(edit);
    edit->setText(edit->text());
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
}

}  // namespace

void BoundUndoHistory(QLineEdit* edit, int changes) {
  auto count = std::make_shared<int>(0);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, count, changes] {
    if (++*count < changes) return;
    *count = 0;
    // Not inside the change report: the edit is still finishing its action.
    QMetaObject::invokeMethod(edit, [edit] { DropUndoHistory(edit); }, Qt::QueuedConnection);
  });
}
