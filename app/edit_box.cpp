#include "edit_box.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QValidator>
#include <algorithm>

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

}  // namespace

void SetEditText(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  edit->setText(text);
  // Show the start of the text, as a freshly written edit box does, not its end.
  edit->setCursorPosition(0);
}

void KeepFirstLineOfInsertions(QLineEdit* edit) { edit->setValidator(new FirstLineValidator(edit)); }
