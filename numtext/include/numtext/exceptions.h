#pragma once
// The failure classes of the number conversions. Message() and what() give
// the message; ClassName() names the most derived class, so that a catch of
// Exception can still tell which one it caught. A class derived outside the
// library overrides ClassName() likewise.
//
// A build without exceptions (-fno-exceptions) never throws these: where a
// conversion would throw, it calls std::abort() (see parse.h and scale.h).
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
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

// A text that is not a number (ParseFloatText).
class NUMTEXT_API EConvertError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EConvertError"; }
};

}  // namespace numtext
