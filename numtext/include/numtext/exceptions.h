#pragma once
// The failure classes of the whole tool. The number conversions raise them and
// the window's shell reports whatever leaves a handler, so both sides share
// this one header.
#include <exception>
#include <string>
#include <utility>

#include "numtext/numtext_export.h"

namespace numtext {

class NUMTEXT_API Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // Shown in the start-up failure report, so it must name the most derived class.
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

#define NUMTEXT_EXCEPTION_CLASS(Name, Base)                            \
  class NUMTEXT_API Name : public Base {                                           \
   public:                                                             \
    using Base::Base;                                                  \
    const char* ClassName() const noexcept override { return #Name; } \
  }

NUMTEXT_EXCEPTION_CLASS(EConvertError, Exception);
// Silent: the error report swallows it without a box.
NUMTEXT_EXCEPTION_CLASS(EAbort, Exception);
NUMTEXT_EXCEPTION_CLASS(EResNotFound, Exception);
NUMTEXT_EXCEPTION_CLASS(EOutOfMemory, Exception);

#undef NUMTEXT_EXCEPTION_CLASS

}  // namespace numtext
