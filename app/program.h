#pragma once
// The frame around the program's entry: options, the display check, the
// application object, and the report of a failure during start-up.

// Runs program (which initialises the application, creates the forms and runs
// the loop) inside a TApplication. Returns the process's exit code: 0 after the
// main form closed, 1 after a start-up failure, 2 for bad options.
int RunProgram(int argc, char** argv, void (*program)());
