#pragma once
// A fresh main window, shown and active as after start-up.
#include <QTest>
#include <memory>

#include "Vexo1.h"
#include "numtext/format_settings.h"

inline std::unique_ptr<TForm1> ShowNewForm();

// The fixture most window tests share: a fresh active window reading "." as
// the separator, and afterwards the window gone and the locale's separator back.
[[nodiscard]] inline bool OpenTestForm(std::unique_ptr<TForm1>& form) {
  numtext::SetDecimalSeparator('.');
  form = ShowNewForm();
  return QTest::qWaitForWindowActive(form.get());
}

inline void CloseTestForm(std::unique_ptr<TForm1>& form) {
  form.reset();
  numtext::LoadFormatSettings();
}

inline std::unique_ptr<TForm1> ShowNewForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  form->activateWindow();
  return form;
}
