#include "Vexo1.h"

#include <QFont>
#include <utility>

#include "application.h"
#include "edit_box.h"
#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"
#include "window_placement.h"

TForm1* Form1 = nullptr;

namespace {

// Screen position of the window's outer top-left corner.
constexpr QPoint kDesignedPlace(247, 128);
// Changes an edit box keeps for undo, at the least one.
constexpr int kUndoHistoryChanges = 100;

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setupUi(this);

  // A dialog: fixed size, a caption with the close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(size());
  KeepOnScreen(*this, kDesignedPlace);
  // Pixels, not points: the layout's figures are pixels at 96 dpi, and Qt's
  // own scaling serves other screens.
  QFont formFont(QStringLiteral("Liberation Sans"));
  formFont.setPixelSize(11);
  setFont(formFont);

  const std::pair<QLabel*, QLineEdit*> rows[] = {{Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}};
  for (auto [label, edit] : rows) {
    label->adjustSize();
    // Test tools find the boxes by their names; screen readers say the caption.
    edit->setAccessibleDescription(label->text());
    KeepFirstLineOfInsertions(edit);
    BoundUndoHistory(edit, kUndoHistoryChanges);
  }

  // What runs on a keystroke: every change of Edit1's text, however made,
  // through the shell's handler guard, which reports whatever it throws.
  connect(Edit1, &QLineEdit::textChanged, this,
          [this] { TApplication::CallHandler([this] { Edit1Change(Edit1); }); });

  TApplication::CallHandler([this] { FormCreate(this); });
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate(QObject* /*Sender*/) {}

// Errors are not caught here: the shell shows them, and the result boxes keep
// what they showed.
void TForm1::Edit1Change(QObject* /*Sender*/) {
  // UTF-8: characters beyond ASCII are never part of a number, and the error
  // message quotes the text back exactly as typed.
  const std::string text = Edit1->text().toStdString();
  if (text.empty()) return;
  const char separator = numtext::DecimalSeparator();
  const numtext::Extended x = numtext::ParseFloatText(text, separator);
  SetEditText(Edit2, QString::fromStdString(numtext::FloatToGeneralText(x, separator).str()));
  SetEditText(Edit3, QString::fromStdString(VexoNumber(x)));
}

// The general form's digits written out without exponent, with the current
// separator as the point.
std::string TForm1::VexoNumber(numtext::Extended x) {
  return numtext::FloatToPlainText(x, numtext::DecimalSeparator()).str();
}
