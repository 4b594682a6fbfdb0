// The 80 bits as records in each layout and as hex dumps: every encoding
// through every layout and back, bit for bit, and the bytes where files and
// memory have them.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "extended_values.h"
#include "numtext/byte_layout.h"
#include "random_extended.h"

namespace {

using numtext::ByteLayout;
using numtext::Extended;
using vexotest::Bits;

// Takes plain integers so that a table row can list hex literals: std::byte has no implicit
// conversion from an integer, hence the cast. Each value must fit in eight bits, as the cast drops
// higher ones.
std::vector<std::byte> Bytes(std::initializer_list<unsigned> values) {
  std::vector<std::byte> bytes;
  for (unsigned v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

// Encodes x into a buffer of exactly the layout's size and returns it for comparison. The count
// WriteRecord returns is checked here, so each test that builds a record through this helper
// checks it too. The check is an EXPECT because a gtest ASSERT returns without a value, which a
// function with a result can't do.
std::vector<std::byte> Record(Extended x, ByteLayout layout) {
  // The 0xEE fill exposes any byte WriteRecord leaves alone: the le12 and le16 rows expect zeros
  // from index 10 on, and would find EE there if the padding were skipped.
  std::vector<std::byte> record(numtext::RecordSize(layout), std::byte{0xEE});
  EXPECT_EQ(numtext::WriteRecord(x, layout, record), record.size());
  return record;
}

// One encoding and its bytes in one layout. The two tests below use the row in opposite
// directions: bytes is the expected output of writing and the input of reading.
struct RecordRow {
  const char* label;
  Extended value;
  ByteLayout layout;
  std::vector<std::byte> bytes;

  // gtest finds this by argument-dependent lookup and names the row by its label in a failure,
  // where it would otherwise dump the struct's raw memory.
  friend void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.label; }
};

class RecordTest : public testing::TestWithParam<RecordRow> {};

TEST_P(RecordTest, WritesTheBytesInTheLayoutsOrder) {
  EXPECT_EQ(Record(GetParam().value, GetParam().layout), GetParam().bytes);
}

// Reads the literal bytes of the row, not the output of WriteRecord, so that a mistake shared by
// writer and reader can't cancel itself out.
TEST_P(RecordTest, ReadsThemBack) {
  EXPECT_EQ(numtext::ReadRecord(GetParam().bytes, GetParam().layout), GetParam().value);
}

// Every byte of 1234 56789ABCDEF01234 differs, so each row shows where each
// byte goes.
constexpr Extended kDistinct = Bits(0x1234, 0x56789ABCDEF01234);

// 1.5 is 3FFF C000000000000000: le10 starts with the significand's lowest byte, so C0 comes eighth
// and the exponent follows as FF 3F, while be10 starts with 3F FF C0. For 44100 the field 400E is
// 16398, an exponent of 15, and the top 16 significand bits are AC44, which is 44100 itself.
const RecordRow kRecordRows[] = {
    {"1.5, the x87's own order", vexotest::FromDouble(1.5), ByteLayout::kLe10,
     Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
    {"1.5, big-endian", vexotest::FromDouble(1.5), ByteLayout::kBe10, Bytes({0x3F, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0})},
    {"44100, an AIFF sample rate", vexotest::FromDouble(44100), ByteLayout::kBe10,
     Bytes({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0})},
    {"distinct bytes, le10", kDistinct, ByteLayout::kLe10,
     Bytes({0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12})},
    {"distinct bytes, be10", kDistinct, ByteLayout::kBe10,
     Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34})},
    {"distinct bytes, le12: zero padding", kDistinct, ByteLayout::kLe12,
     Bytes({0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12, 0, 0})},
    {"distinct bytes, le16: zero padding", kDistinct, ByteLayout::kLe16,
     Bytes({0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0, 0, 0})},
    {"negative zero: the sign in the last byte", vexotest::kNegativeZero, ByteLayout::kLe10,
     Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
};
INSTANTIATE_TEST_SUITE_P(Layouts, RecordTest, testing::ValuesIn(kRecordRows));

// Complements the table with breadth: 200 operands of each class for each layout, from a fixed
// seed. The comparison has to be one of encodings, since a NaN compared as a number would differ
// from itself.
TEST(Record, EveryEncodingThroughEveryLayoutAndBack) {
  std::mt19937_64 random(0x5EED0024);
  for (ByteLayout layout : numtext::kByteLayouts) {
    for (vexotest::OperandClass kind : vexotest::kEveryOperandClass) {
      for (int i = 0; i < 200; ++i) {
        const Extended x = vexotest::RandomOperand(kind, random);
        const std::vector<std::byte> record = Record(x, layout);
        // ASSERT ends the test at the first mismatch, so one broken layout doesn't report hundreds
        // of failures.
        ASSERT_EQ(numtext::ReadRecord(record, layout), x) << numtext::ByteLayoutName(layout);
      }
    }
  }
}

TEST(Record, ReadingIgnoresThePadding) {
  for (ByteLayout layout : {ByteLayout::kLe12, ByteLayout::kLe16}) {
    std::vector<std::byte> record = Record(kDistinct, layout);
    // The value takes the first ten bytes in both layouts, so the loop overwrites two bytes of an
    // le12 record and six of an le16 one. The result must still be kDistinct.
    for (std::size_t i = 10; i < record.size(); ++i) record[i] = std::byte{0xA5};
    EXPECT_EQ(numtext::ReadRecord(record, layout), kDistinct) << numtext::ByteLayoutName(layout);
  }
}

// ReadRecord accepts a span longer than the record and looks only at its front; the 54 bytes of FF
// behind it must not matter. The dump parser is stricter: a text with one byte too many is
// refused.
TEST(Record, ReadsAtTheStartOfALongerSpan) {
  std::vector<std::byte> bytes = Record(kDistinct, ByteLayout::kBe10);
  bytes.resize(64, std::byte{0xFF});
  EXPECT_EQ(numtext::ReadRecord(bytes, ByteLayout::kBe10), kDistinct);
}

#if NUMTEXT_LONG_DOUBLE_IS_EXTENDED
// The compiler's own long double is the le16 (x86-64) or le12 (i386) record.
TEST(Record, IsTheCompilersLongDouble) {
  // A third has no finite binary form, so its bits run through the whole significand, and the
  // minus sign sets the top bit of the tenth byte. A misplaced byte therefore shows.
  const long double value = -1.0L / 3;
  std::array<std::byte, sizeof value> memory{};
  // Only ten bytes of a long double carry the value and the rest of its slot is unspecified, so
  // just those are copied; the array's initializer has already zeroed the others.
  std::memcpy(memory.data(), &value, 10);
  const ByteLayout layout = sizeof value == 16 ? ByteLayout::kLe16 : ByteLayout::kLe12;
  EXPECT_EQ(numtext::ReadRecord(memory, layout), numtext::ToExtended(value));
}
#endif

// The names are paired with kByteLayouts by index, so their order here must follow that array. The
// loop is bounded by the names: a layout appended to the array is not covered until its name is
// added.
TEST(ByteLayoutName, NamesEachLayoutAndReadsTheNameBack) {
  const char* names[] = {"le10", "be10", "le12", "le16"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(numtext::ByteLayoutName(numtext::kByteLayouts[i]), names[i]);
    EXPECT_EQ(numtext::ByteLayoutNamed(names[i]), numtext::kByteLayouts[i]);
  }
  // Near misses, which show that a name must match exactly: no other case, trailing blank, prefix,
  // longer name or unlisted pairing of order and size is accepted.
  for (const char* name : {"", "LE10", "be12", "le10 ", "le1", "le100", "be16"}) {
    EXPECT_EQ(numtext::ByteLayoutNamed(name), std::nullopt) << '"' << name << '"';
  }
}

// A hex viewer's ten bytes, 35 46 EB AA 26 88 A8 FB EE 3F, in memory order.
constexpr Extended kDumped = Bits(0x3FEE, 0xFBA88826AAEB4635);

// A text and what it must parse to in one layout. An empty optional means the text must be
// refused, so one comparison serves both the accepted and the refused rows.
struct DumpRow {
  const char* label;
  const char* text;
  ByteLayout layout;
  std::optional<Extended> value;

  friend void PrintTo(const DumpRow& row, std::ostream* os) { *os << row.label; }
};

class ByteDumpTest : public testing::TestWithParam<DumpRow> {};

TEST_P(ByteDumpTest, ReadsTheBytesInTheNamedOrder) {
  EXPECT_EQ(numtext::TryParseByteDump(GetParam().text, GetParam().layout), GetParam().value);
}

// The byte count must fill the layout's record exactly, padding included. Counting digits alone
// would not do: "3 546 EB ..." has the right twenty, yet is refused because a blank splits a byte.
// In the le10 rows the last two bytes, EE 3F, give the sign and exponent 3FEE; read as be10, the
// first two give 3546.
const DumpRow kDumpRows[] = {
    {"a hex viewer's bytes", "35 46 EB AA 26 88 A8 FB EE 3F", ByteLayout::kLe10, kDumped},
    {"the same bytes read big-endian are another value", "35 46 EB AA 26 88 A8 FB EE 3F", ByteLayout::kBe10,
     Bits(0x3546, 0xEBAA2688A8FBEE3F)},
    {"big-endian", "3F EE FB A8 88 26 AA EB 46 35", ByteLayout::kBe10, kDumped},
    {"run together, lower case", "3546ebaa2688a8fbee3f", ByteLayout::kLe10, kDumped},
    {"one 0x for the whole run", "0x3546EBAA2688A8FBEE3F", ByteLayout::kLe10, kDumped},
    {"source code's bytes", "0x35, 0x46, 0xEB, 0xAA, 0x26, 0x88, 0xA8, 0xFB, 0xEE, 0x3F", ByteLayout::kLe10, kDumped},
    {"commas without blanks, 0X", "0X35,0X46,0XEB,0XAA,0X26,0X88,0XA8,0XFB,0XEE,0X3F", ByteLayout::kLe10, kDumped},
    {"two-byte groups, tabs and blanks around", " \t3546 ebaa\t2688 a8fb ee3f ", ByteLayout::kLe10, kDumped},
    {"sixteen bytes of a long double slot", "35 46 EB AA 26 88 A8 FB EE 3F 00 00 00 00 00 00", ByteLayout::kLe16,
     kDumped},
    {"the slot's padding is not read", "35 46 EB AA 26 88 A8 FB EE 3F 12 34 56 78 9A BC", ByteLayout::kLe16,
     kDumped},
    {"refused: nine bytes", "35 46 EB AA 26 88 A8 FB EE", ByteLayout::kLe10, std::nullopt},
    {"refused: eleven bytes", "35 46 EB AA 26 88 A8 FB EE 3F 00", ByteLayout::kLe10, std::nullopt},
    {"refused: ten bytes for a sixteen-byte slot", "35 46 EB AA 26 88 A8 FB EE 3F", ByteLayout::kLe16, std::nullopt},
    {"refused: an odd digit count", "35 46 EB AA 26 88 A8 FB EE 3", ByteLayout::kLe10, std::nullopt},
    {"refused: a byte split by a blank", "3 546 EB AA 26 88 A8 FB EE 3F", ByteLayout::kLe10, std::nullopt},
    {"refused: a stray character", "35 46 EB AA 26 88 A8 FB EE 3G", ByteLayout::kLe10, std::nullopt},
    {"refused: two commas", "35,,46 EB AA 26 88 A8 FB EE 3F", ByteLayout::kLe10, std::nullopt},
    {"refused: a trailing comma", "35 46 EB AA 26 88 A8 FB EE 3F,", ByteLayout::kLe10, std::nullopt},
    {"refused: a leading comma", ",35 46 EB AA 26 88 A8 FB EE 3F", ByteLayout::kLe10, std::nullopt},
    {"refused: 0x alone", "0x 35 46 EB AA 26 88 A8 FB EE 3F", ByteLayout::kLe10, std::nullopt},
    {"refused: empty", "", ByteLayout::kLe10, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Texts, ByteDumpTest, testing::ValuesIn(kDumpRows));

TEST(ByteDump, WritesTwoUpperCaseDigitsAByte) {
  char text[numtext::kMaxByteDumpLength];
  // The returned length delimits the text, so the string is built from pointer and length and no
  // terminating null is relied on. Ten bytes take 29 characters: twenty digits and nine blanks.
  const std::size_t length = numtext::FormatByteDump(kDumped, ByteLayout::kLe10, text);
  EXPECT_EQ(std::string(text, length), "35 46 EB AA 26 88 A8 FB EE 3F");
  // Reusing the buffer is fine here, since the call that fills it is an argument and so finishes
  // before the string constructor reads the characters.
  EXPECT_EQ(std::string(text, numtext::FormatByteDump(kDumped, ByteLayout::kBe10, text)),
            "3F EE FB A8 88 26 AA EB 46 35");
}

// Ties the three dump functions together: the text written must have the length ByteDumpLength
// announces, and the parser must accept it and return the same encoding.
TEST(ByteDump, EveryEncodingThroughEveryLayoutAndBack) {
  std::mt19937_64 random(0x5EED0025);
  char text[numtext::kMaxByteDumpLength];
  for (ByteLayout layout : numtext::kByteLayouts) {
    for (vexotest::OperandClass kind : vexotest::kEveryOperandClass) {
      for (int i = 0; i < 100; ++i) {
        const Extended x = vexotest::RandomOperand(kind, random);
        const std::string dump(text, numtext::FormatByteDump(x, layout, text));
        ASSERT_EQ(dump.size(), numtext::ByteDumpLength(layout));
        ASSERT_EQ(numtext::TryParseByteDump(dump, layout), x) << dump;
      }
    }
  }
}

}  // namespace
