// The failure classes: each carries its message and names itself, also when
// caught as the base class, as the error report does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numtext/exceptions.h"

namespace {

struct ClassRow {
  const char* name;
  std::function<void()> raise;
};

class ExceptionClassTest : public testing::TestWithParam<ClassRow> {};

TEST_P(ExceptionClassTest, IsCaughtAsExceptionWithItsNameAndMessage) {
  const ClassRow& row = GetParam();
  try {
    row.raise();
    FAIL() << "nothing raised";
  } catch (const numtext::Exception& error) {
    EXPECT_STREQ(error.ClassName(), row.name);
    EXPECT_EQ(error.Message(), "the message");
    EXPECT_STREQ(error.what(), "the message");
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllClasses, ExceptionClassTest,
    testing::Values(ClassRow{"Exception", [] { throw numtext::Exception("the message"); }},
                    ClassRow{"EConvertError", [] { throw numtext::EConvertError("the message"); }}),
    [](const testing::TestParamInfo<ClassRow>& info) { return std::string(info.param.name); });

TEST(ExceptionClasses, AreStandardExceptions) {
  try {
    throw numtext::EConvertError("text");
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "text");
  }
}

}  // namespace
