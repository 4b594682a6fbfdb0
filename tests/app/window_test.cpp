/*
 * Builds each test's window and tears it down in reverse, clearing the edit pointers before the
 * form goes.
 */
#include "window_test.h"

#include "numtext/format_settings.h"

void WindowTest::init() {
  numtext::SetDecimalSeparator('.');
  form_ = std::make_unique<TForm1>();
  Edit1 = form_->Edit1;
  Edit2 = form_->Edit2;
  Edit3 = form_->Edit3;
  form_->show();
  form_->activateWindow();
  // On failure QVERIFY returns from init, leaving boxes_ null.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  if (errorBoxes_ == ErrorBoxes::kWatched) boxes_ = std::make_unique<ErrorBoxWatcher>();
}

void WindowTest::cleanup() {
  boxes_.reset();
  Edit1 = Edit2 = Edit3 = nullptr;
  form_.reset();
  numtext::LoadFormatSettings();
}
