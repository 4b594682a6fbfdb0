#pragma once
// A line edit's undo history kept bounded. Qt's line edit keeps every change
// for undo, so a box edited for long enough grows without limit; the tool's
// edit boxes keep only the recent changes.
class QLineEdit;

// After every `changes` changes of the text the history is dropped, once the
// edit action in progress has finished. Dropping it changes neither the text
// nor the cursor or selection, and reports no change.
void BoundUndoHistory(QLineEdit* edit, int changes);
