#pragma once
// The failure classes of the number conversions. The window's shell reports
// whatever leaves a handler by its class name and message, so it derives its
// own failures from Exception too.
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

#undef NUMTEXT_EXCEPTION_CLASS

}  // namespace numtext
