#pragma once
// The program's start: its options, the check that a display answers, the
// application object, and the report of a failure during start-up.
class TApplication;

// Reads the options, makes the TApplication and runs program in it, which
// makes the main form and runs the loop. Returns the process's exit code:
// program's result once the main form closed; 1 after a start-up failure,
// reported first in the "Application Error" box, or on standard error when
// there is no display to show a box on; 0 for --help and --version; 2 for
// bad options.
int RunProgram(int argc, char** argv, int (*program)(TApplication& application));
