#pragma once
// Failures of the window's shell.
#include "numtext/exceptions.h"

// The platform Qt would start needs a display server and none answers.
class ENoDisplay : public numtext::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "ENoDisplay"; }
};

// A handler's way to stop quietly: the error report shows nothing for it.
class EAbort : public numtext::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EAbort"; }
};
