#include "edit_box.h"

#include <QLineEdit>
#include <QValidator>

namespace {

bool EndsLine(QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; }

// Sees every change of the text before it is shown. Nothing else can bring a
// line break into the box, so the first one belongs to the text just
// inserted, which ends at the cursor.
class FirstLineValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override {
    const auto lineEnd = std::find_if(input.cbegin(), input.cend(), EndsLine);
    if (lineEnd == input.cend()) return Acceptable;
    const int cut = static_cast<int>(lineEnd - input.cbegin());
    if (position > cut) {
      input.remove(cut, position - cut);
    } else {
      input.removeIf(EndsLine);
    }
    position = cut;
    return Acceptable;
  }
};

}  // namespace

void SetEditText(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  edit->setText(text);
  // Show the start of the text, as a freshly written edit box does, not its end.
  edit->setCursorPosition(0);
}

void KeepFirstLineOfInsertions(QLineEdit* edit) { edit->setValidator(new FirstLineValidator(edit)); }
