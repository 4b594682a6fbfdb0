#pragma once
// A fresh main window, shown and active as after start-up.
#include <QTest>
#include <memory>

#include "Vexo1.h"

inline std::unique_ptr<TForm1> ShowNewForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  form->activateWindow();
  return form;
}
