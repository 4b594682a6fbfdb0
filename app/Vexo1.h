#pragma once
// Unit Vexo1: the tool's one window. The user types a number into Edit1;
// Edit2 shows its general form and Edit3 the plain form made by VexoNumber.
#include <string>

#include "form.h"
#include "numtext/extended.h"
#include "ui_Vexo1.h"

// The controls (Edit1, Label1, Edit2, Label2, Edit3, Label3) come from the
// form description Vexo1.ui.
class TForm1 : public TForm, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  void FormCreate(QObject* Sender);
  void Edit1Change(QObject* Sender);
  std::string VexoNumber(numtext::Extended x);
};

extern TForm1* Form1;
