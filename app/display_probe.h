#pragma once
// Qt aborts the process when its platform cannot start. To end with the
// start-up failure report instead, the program first asks whether the
// platform that Qt will pick has a display to talk to.

// Throws ENoDisplay when every platform that Qt would try (from -platform,
// QT_QPA_PLATFORM or its default) needs a display server and none answers.
// Platforms that need none, such as offscreen, always pass.
void CheckDisplay(int argc, const char* const* argv);
