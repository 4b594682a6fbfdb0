// The message of a rejected text: the whole text quoted as it was given, or a
// fixed message where the quoted text would pass 4096 characters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>

#include "numtext/exceptions.h"
#include "numtext/parse.h"
#include "repeated_text.h"

namespace {

const std::string kSuffix = "' is not a valid floating point value";
const std::string kTooLong = "Format result longer than 4096 characters";
using vexotest::Repeat;

// 10^4053 times 10^999.
const std::string kOverflow4058 = "1" + std::string(4053, '0') + "e999";

struct MessageRow {
  std::string label;
  std::string text;
  std::string message;

  friend void PrintTo(const MessageRow& row, std::ostream* os) { *os << row.label; }
};

class ParseMessageTest : public testing::TestWithParam<MessageRow> {};

TEST_P(ParseMessageTest, CarriesTheMessage) {
  const MessageRow& row = GetParam();
  try {
    numtext::ParseFloatText(row.text, '.');
    FAIL() << "accepted";
  } catch (const numtext::Exception& error) {
    EXPECT_EQ(typeid(error), typeid(numtext::EConvertError));
    EXPECT_STREQ(error.ClassName(), "EConvertError");
    EXPECT_EQ(error.Message(), row.message);
    EXPECT_EQ(std::string(error.what()), row.message);
  }
  EXPECT_EQ(numtext::ConversionErrorMessage(row.text), row.message);
  // The parts make the same message, and quote the text itself or nothing.
  const numtext::ConversionErrorParts parts = numtext::ConversionErrorMessageParts(row.text);
  EXPECT_EQ(std::string(parts.before) + std::string(parts.quoted) + std::string(parts.after), row.message);
  if (parts.quotesText) {
    EXPECT_EQ(parts.quoted.data(), row.text.data());
    EXPECT_EQ(parts.quoted.size(), row.text.size());
  } else {
    EXPECT_EQ(parts.before, kTooLong);
    EXPECT_TRUE(parts.quoted.empty() && parts.after.empty());
  }
}

const MessageRow kMessages[] = {
    {"abc", "abc", "'abc" + kSuffix},
    {"blanks kept", " x ", "' x " + kSuffix},
    {"quotes and percent signs copied", "%s'%d%%", "'%s'%d%%" + kSuffix},
    {"a blank alone", " ", "' " + kSuffix},
    {"the empty text", "", "'" + kSuffix},
    {"an overflow", "1e4933", "'1e4933" + kSuffix},
    {"4058 bytes: a message of exactly 4096 characters", std::string(4058, 'x'),
     "'" + std::string(4058, 'x') + kSuffix},
    {"an overflow of 4058 bytes", kOverflow4058, "'" + kOverflow4058 + kSuffix},
    {"4059 bytes", std::string(4059, 'x'), kTooLong},
    {"an overflow of 4059 bytes", kOverflow4058 + " ", kTooLong},
    {"4933 nines", std::string(4933, '9'), kTooLong},
    // Characters, not bytes: a Cyrillic letter takes two bytes of UTF-8.
    {"4058 Cyrillic letters", Repeat("\u0436", 4058), "'" + Repeat("\u0436", 4058) + kSuffix},
    {"4059 Cyrillic letters", Repeat("\u0436", 4059), kTooLong},
    {"4058 characters of one to four bytes", Repeat("a\u00e9\u20ac\U0001F600", 4058 / 4) + "ab",
     "'" + Repeat("a\u00e9\u20ac\U0001F600", 4058 / 4) + "ab" + kSuffix},
};
INSTANTIATE_TEST_SUITE_P(Messages, ParseMessageTest, testing::ValuesIn(kMessages));

TEST(ParseMessage, FitsIn4096CharactersUpTo4058Bytes) {
  EXPECT_EQ(numtext::ConversionErrorMessage(std::string(4058, 'x')).size(), 4096u);
}

TEST(ParseMessage, ALongTextThatIsANumberIsNoError) {
  // The length rule shapes the message only; a long text is read as any other.
  const std::string blanks(3000, ' ');
  EXPECT_EQ(numtext::ParseFloatText(blanks + "-1.5" + blanks, '.'), (numtext::Extended{0xC000000000000000, 0xBFFF}));
}

}  // namespace
