#pragma once
// The report of a failure that leaves the program's entry before or while the
// window is made: a box captioned "Application Error", or standard error when
// there is no display to show a box on. The process then ends with code 1.
#include <cstdint>
#include <string>

#include "exception_info.h"

struct CodeLocation {
  std::string moduleFileName;  // after the last "/"
  std::uintptr_t offset = 0;   // of the code within that module
};

// Where code lies: the module that holds it and the offset from the
// module's load address.
CodeLocation LocateCode(const void* code);

// "Exception <class> in module <file> at <offset>.\n<message>", the offset as
// (at least) eight upper-case hexadecimal digits, and a "." after a non-empty
// message that does not end in one.
std::string StartupFailureText(const ExceptionInfo& failure, const CodeLocation& location);

// Shows the text in the "Application Error" box when a QApplication is
// running, else writes it to standard error.
void ReportStartupFailure(const std::string& text);
