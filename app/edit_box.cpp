#include "edit_box.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

bool EndsLine(QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; }

// Sees every change of the text before it is shown. Nothing else can bring a
// line break into the box, so the first one belongs to the text just
// inserted, which ends at the cursor. Fixing the text here would drop the
// undo history, so the insertion is refused as it stands and made again
// without its later lines, as one edit that undo takes back.
class FirstLineValidator : public QValidator {
 public:
  explicit FirstLineValidator(QLineEdit* edit) : QValidator(edit), edit_(edit), shown_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
  }

  State validate(QString& input, int& position) const override {
    const auto lineEnd = std::find_if(input.cbegin(), input.cend(), EndsLine);
    if (lineEnd == input.cend()) return Acceptable;
    const qsizetype cut = lineEnd - input.cbegin();
    QString wanted = input;
    qsizetype tail = 0;  // the text after the insertion, unchanged
    if (position > cut) {
      tail = input.size() - position;
      wanted.remove(cut, position - cut);
    } else {
      wanted.removeIf(EndsLine);
    }
    // Replace only what differs between the text shown and the one wanted.
    const QString& shown = shown_;
    const qsizetype most = std::min(shown.size(), wanted.size()) - tail;
    qsizetype same = 0;
    while (same < most && shown[same] == wanted[same]) ++same;
    const qsizetype replaced = shown.size() - tail - same;
    const QString insertion = wanted.mid(same, wanted.size() - tail - same);
    QMetaObject::invokeMethod(
        edit_,
        [edit = edit_, same, replaced, insertion] {
          edit->setSelection(static_cast<int>(same), static_cast<int>(replaced));
          edit->insert(insertion);
        },
        Qt::QueuedConnection);
    return Invalid;
  }

 private:
  QLineEdit* edit_;
  QString shown_;
};

// The bounded undo history of one box.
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

void SetEditText(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  edit->setText(text);
  // A result shows its start, the sign and the leading digits, not its end.
  edit->setCursorPosition(0);
}

void KeepFirstLineOfInsertions(QLineEdit* edit) { edit->setValidator(new FirstLineValidator(edit)); }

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
