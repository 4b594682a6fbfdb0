#pragma once
// The frame around the program's entry: options, the display check, the
// application object, and the report of a failure during start-up.

// Makes the TApplication and runs program in it (which makes the main form
// and runs the loop). Returns the process's exit code: program's result once
// the main form closed, 1 after a start-up failure, which is reported first,
// 0 for --help and --version, 2 for bad options.
int RunProgram(int argc, char** argv, int (*program)());
