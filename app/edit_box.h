#pragma once
// What the window's one-line edit boxes do beyond QLineEdit's defaults.
#include <QString>

class QLineEdit;

// Writes the text only when it differs from what the box shows, so that
// writing the same text again changes nothing and reports no change.
void SetEditText(QLineEdit* edit, const QString& text);

// A paste or drop keeps what comes before the first line break (CR or LF) or
// NUL of the inserted text, as a one-line box should; the text around it
// stays; the change is reported once, and undo takes it back.
void KeepFirstLineOfInsertions(QLineEdit* edit);
