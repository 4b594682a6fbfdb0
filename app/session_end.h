#pragma once
// The end of a session: SIGTERM (log-off, shut-down, kill), SIGHUP (the
// terminal went away) and SIGINT (Ctrl+C) end the tool as closing its window
// does, with exit code 0, instead of killing it.
class QCoreApplication;

void QuitOnSessionEnd(QCoreApplication& application);
