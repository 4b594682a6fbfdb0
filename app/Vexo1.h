#pragma once
// Unit Vexo1: the tool's one window. The user types a number into Edit1;
// Edit2 shows its general form and Edit3 the plain form made by VexoNumber.
// The names follow a form-based class library's conventions: classes begin
// with T and exceptions with E, controls are named by kind and number, and
// handlers after their control and event.
#include <QWidget>
#include <string>

#include "numtext/extended.h"
#include "ui_Vexo1.h"

// The controls (Label1, Edit1, Label2, Edit2, Label3, Edit3) come from
// Vexo1.ui; everything else about the window is set in the constructor.
class TForm1 : public QWidget, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  void FormCreate(QObject* Sender);
  void Edit1Change(QObject* Sender);
  std::string VexoNumber(numtext::Extended x);
};

// The main window while it exists.
extern TForm1* Form1;
