#pragma once
// Qt's own texts (the edit boxes' context menu, the error box's button) in
// the user's language, where Qt's translations are installed.
class QCoreApplication;

void InstallQtTranslations(QCoreApplication& application);
