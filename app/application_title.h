#pragma once
// The application title: the name of the program's own file, as the error
// boxes show it in their caption.
#include <QString>

// Full path of the running program's file as the system reports it (not
// argv[0], which the caller chooses).
QString ProgramFilePath();

// The name after the last "/", cut before its first ".", every character but
// the first lower-cased: "/opt/NumTest.EXE" gives "Numtest".
QString TitleFromProgramFile(const QString& programFilePath);
