#pragma once
// Failures that only the window's shell raises.
#include "numtext/exceptions.h"

// The platform Qt would start needs a display server and none answers.
class ENoDisplay : public numtext::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "ENoDisplay"; }
};

// The form description names something the form does not have.
class EReadError : public numtext::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EReadError"; }
};
