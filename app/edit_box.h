#pragma once
// What the window's one-line edit boxes do beyond QLineEdit's defaults.
#include <QString>

class QLineEdit;

// Writes the text only when it differs from what the box shows, so that
// writing the same text again changes nothing and reports no change.
void SetEditText(QLineEdit* edit, const QString& text);

// The box holds one line: a paste or drop keeps what comes before the first
// line break (CR or LF) or NUL of the inserted text; the text around it
// stays; the change is reported once, and undo takes it back.
void KeepFirstLineOfInsertions(QLineEdit* edit);

// Keeps the undo history bounded: Qt's line edit keeps every change for
// undo, so a box edited for long enough would grow without limit. Once
// `changes` changes have gathered, the history is cut back to the last
// change alone, after the edit action in progress has finished: undo always
// takes back at least the last change. Cutting changes neither the text nor
// the cursor or selection, and reports no change. While the user is undoing
// (redo is possible) the cut waits for the next new change.
void BoundUndoHistory(QLineEdit* edit, int changes);
