#pragma once
// A line edit's undo history kept bounded. Qt's line edit keeps every change
// for undo, so a box edited for long enough would grow without limit.
class QLineEdit;

// Once `changes` changes have gathered, the history is cut back to the last
// change alone, after the edit action in progress has finished: undo always
// takes back at least the last change. Cutting changes neither the text nor
// the cursor or selection, and reports no change. While the user is undoing
// (redo is possible) the cut waits for the next new change.
void BoundUndoHistory(QLineEdit* edit, int changes);
