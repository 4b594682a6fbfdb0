#pragma once
// What the shell needs to know of an exception to report it: the error box
// shows the message, the start-up failure text also names the class.
#include <string>

struct ExceptionInfo {
  std::string className;
  std::string message;  // UTF-8
  bool isAbort = false;  // EAbort or derived: reported by nothing at all
};

// Describes the exception being handled; call only inside a catch block.
ExceptionInfo DescribeCurrentException();
