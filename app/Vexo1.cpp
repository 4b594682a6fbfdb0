#include "Vexo1.h"

#include "numtext/format_settings.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  setupUi(this);
  LoadDescription<TForm1>(this, {{"FormCreate", &TForm1::FormCreate},
                                 {"Edit1Change", &TForm1::Edit1Change}});
}

void TForm1::FormCreate(QObject* /*Sender*/) {}

// Errors are not caught here: the shell shows them, and the result boxes keep
// what they showed.
void TForm1::Edit1Change(QObject* /*Sender*/) {
  // UTF-8: characters beyond ASCII are never part of a number, and the error
  // message quotes the text back exactly as typed.
  const std::string text = Edit1->text().toStdString();
  if (text.empty()) return;
  const numtext::Extended x = numtext::ParseFloatText(text);
  SetEditText(Edit2, QString::fromStdString(numtext::FloatToGeneralText(x)));
  SetEditText(Edit3, QString::fromStdString(VexoNumber(x)));
}

// The general form's digits written out without exponent, with the current
// separator as the point.
std::string TForm1::VexoNumber(numtext::Extended x) { return numtext::PlainNumberText(x).str(); }
