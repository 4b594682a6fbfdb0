// vexo-cli's inputs beside decimal text: the 80 bits as hex digits, as byte
// dumps and as hex floats, one a line, and raw records on standard input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cli_lines.h"
#include "cli_run.h"
#include "extended_values.h"
#include "random_extended.h"
#include "worked_examples.h"

namespace {

using numtext::Extended;
using vexotest::Bits;
using vexotest::ExpectLines;
using vexotest::HexText;
using vexotest::kLeadingBit;
using vexotest::LineRow;
using vexotest::RunCli;
using vexotest::RunResult;

// The ten bytes of x written out by hand, as a file or memory holds them:
// the significand's lowest byte first, then the sign and exponent, lowest
// byte first; big-endian is the same bytes reversed. The padding of le12 and
// le16 is filled with bytes that must be ignored.
std::string Record(Extended x, const std::string& layout) {
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>(x.significand >> (8 * i));
  bytes += static_cast<char>(x.signExponent);
  bytes += static_cast<char>(x.signExponent >> 8);
  if (layout == "be10") return std::string(bytes.rbegin(), bytes.rend());
  if (layout == "le12") return bytes + "\xEE\xEE";
  if (layout == "le16") return bytes + "\xA5\xEE\x01\x80\xFF\x7F";
  return bytes;
}

const char* const kLayouts[] = {"le10", "be10", "le12", "le16"};

// The dump of a record, as a hex viewer shows it: "00 00 ... FF 3F".
std::string Dump(const std::string& record) {
  std::string dump;
  for (const char byte : record) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(byte));
    dump += hex;
  }
  dump.pop_back();
  return dump;
}

struct EncodingRow {
  const char* label;
  Extended value;
  std::string general;
  std::string plain;
  std::string hexFloat;
};

// One encoding of each kind, the ones that no decimal text gives included:
// what the general form writes for it, and its hex float.
const std::vector<EncodingRow>& EncodingRows() {
  static const std::vector<EncodingRow> rows = {
      {"zero", vexotest::kZero, "0", "0", "0x0p+0"},
      {"negative zero", vexotest::kNegativeZero, "0", "0", "-0x0p+0"},
      {"the smallest denormal", vexotest::kSmallestDenormal, "0", "0", "0x8p-16448"},
      {"the largest denormal", vexotest::kLargestDenormal, "0", "0", "0xf.ffffffffffffffep-16386"},
      // Stands for 2^-16382, as the smallest normal does.
      {"a pseudo-denormal", Bits(0x0000, kLeadingBit), "0", "0", "0x8p-16385"},
      {"the smallest normal", vexotest::kSmallestNormal, "3.36210314311209E-4932",
       "0." + std::string(4931, '0') + "336210314311209", "0x8p-16385"},
      {"a normal", Bits(0x3FFF, 0xC000000000000000), "1.5", "1.5", "0xcp-3"},
      {"a negative normal", Bits(0xBFFB, 0xCCCCCCCCCCCCCCCD), "-0.1", "-0.1", "-0xc.ccccccccccccccdp-7"},
      {"the largest finite value", vexotest::kLargestFinite, "1.18973149535723E4932",
       "118973149535723" + std::string(4918, '0'), "0xf.fffffffffffffffp+16380"},
      {"an unnormal", Bits(0x3FFF, 0x4000000000000000), "NAN", "NAN", "nan"},
      {"a pseudo-zero", Bits(0x3FFF, 0), "NAN", "NAN", "nan"},
      {"infinity", vexotest::kInfinity, "INF", "INF", "inf"},
      {"negative infinity", vexotest::Negated(vexotest::kInfinity), "INF", "INF", "-inf"},
      {"a pseudo-infinity", Bits(0x7FFF, 0), "NAN", "NAN", "nan"},
      {"a quiet NaN", vexotest::kQuietNaN, "NAN", "NAN", "nan"},
      {"the indefinite NaN", vexotest::kIndefinite, "NAN", "NAN", "-nan"},
      // Its top 16 significand bits are 8000h, as infinity's are.
      {"a signaling NaN", Bits(0x7FFF, kLeadingBit | 1), "INF", "INF", "nan"},
      {"a signaling NaN with more payload", Bits(0x7FFF, 0xA000000000000000), "NAN", "NAN", "nan"},
      {"a pseudo-NaN", Bits(0x7FFF, 0x4000000000000001), "NAN", "NAN", "nan"},
  };
  return rows;
}

std::string BitsLine(const EncodingRow& row) {
  return HexText(row.value) + "\t" + row.general + "\t" + row.plain + "\t" + row.hexFloat;
}

// Every kind of encoding as 20 hex digits, in either case, and as a dump in
// either order, gives the bits back and the forms of the encoding.
TEST(VexoCliInput, EveryEncodingAsTextInEachNotation) {
  std::vector<LineRow> bits, lowerCase, littleEndian, bigEndian;
  for (const EncodingRow& row : EncodingRows()) {
    std::string lower = HexText(row.value);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bits.push_back({HexText(row.value), BitsLine(row)});
    lowerCase.push_back({lower, BitsLine(row)});
    littleEndian.push_back({Dump(Record(row.value, "le10")), BitsLine(row)});
    bigEndian.push_back({Dump(Record(row.value, "be10")), BitsLine(row)});
  }
  ExpectLines({"--input", "bits", "--bits", "--hexfloat"}, bits);
  ExpectLines({"--input=bits", "--bits", "--hexfloat"}, lowerCase);
  ExpectLines({"--input", "bytes-le", "--bits", "--hexfloat"}, littleEndian);
  ExpectLines({"--input", "bytes-be", "--bits", "--hexfloat"}, bigEndian);
}

// The same encodings as raw records in each layout, all in one input.
TEST(VexoCliInput, EveryEncodingAsRecordsInEachLayout) {
  for (const char* layout : kLayouts) {
    std::string input, expected;
    for (const EncodingRow& row : EncodingRows()) {
      input += Record(row.value, layout);
      expected += BitsLine(row) + "\n";
    }
    const RunResult result = RunCli({"--binary", layout, "--bits", "--hexfloat"}, input);
    SCOPED_TRACE(layout);
    vexotest::ExpectSameLines(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
  }
}

// Each field has one place, whichever options give it; the hex float takes
// no separator, the forms around it do.
TEST(VexoCliInput, HexFloatComesBetweenThePlainFormAndTheExactValue) {
  ExpectLines({"--hexfloat"},
              {{"1.5", "1.5\t1.5\t0xcp-3"}, {"", ""}, {"abc", "error\t'abc' is not a valid floating point value"}});
  ExpectLines({"--exact", "--hexfloat", "--bits", "--separator", ","},
              {{"-2,5", "C000A000000000000000\t-2,5\t-2,5\t-0xap-2\t-2,5"},
               {"0,1", "3FFBCCCCCCCCCCCCCCCD\t0,1\t0,1\t0xc.ccccccccccccccdp-7\t"
                       "0,1000000000000000000013552527156068805425093160010874271392822265625"}});
}

// The exact value of an encoding without one is what the general form
// writes, with no sign.
TEST(VexoCliInput, ExactValueOfTheEncodingsWithoutOne) {
  ExpectLines({"--input", "bits", "--exact"}, {
                                                  {"3FFF4000000000000000", "NAN\tNAN\tNAN"},  // unnormal
                                                  {"BFFF0000000000000000", "NAN\tNAN\tNAN"},  // pseudo-zero
                                                  {"FFFF8000000000000000", "INF\tINF\tINF"},  // infinity
                                                  {"7FFF8000000000000001", "INF\tINF\tINF"},  // signaling NaN
                                                  {"FFFFC000000000000000", "NAN\tNAN\tNAN"},  // quiet NaN
                                                  {"7FFF0000000000000000", "NAN\tNAN\tNAN"},  // pseudo-infinity
                                                  {"7FFF4000000000000001", "NAN\tNAN\tNAN"},  // pseudo-NaN
                                              });
}

// A denormal's exact value has all its digits, though its general form is 0;
// a pseudo-denormal's is that of the normal it stands for.
TEST(VexoCliInput, ExactValueOfDenormals) {
  const RunResult result =
      RunCli({"--input", "bits", "--exact", "80000000000000000001", "00008000000000000000", "00018000000000000000"});
  ASSERT_EQ(result.exitCode, 0);
  const std::vector<std::string> lines = vexotest::Lines(result.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("0\t0\t-0." + std::string(4950, '0') + "36451995318824746025", 0), 0u)
      << lines[0].substr(0, 80);
  const std::string smallestNormal = "0." + std::string(4931, '0') + "33621031431120935062";
  EXPECT_EQ(lines[1].rfind("0\t0\t" + smallestNormal, 0), 0u) << lines[1].substr(0, 80);
  EXPECT_EQ(lines[1].substr(lines[1].rfind('\t')), lines[2].substr(lines[2].rfind('\t')));
}

TEST(VexoCliInput, HexFloats) {
  ExpectLines({"--input", "hexfloat", "--bits"},
              {
                  {"0x1.8p+3", "4002C000000000000000\t12\t12"},
                  {"-0XF.FP-4", "BFFEFF00000000000000\t-0.99609375\t-0.99609375"},
                  {"0xcp-3", "3FFFC000000000000000\t1.5\t1.5"},
                  {"+0x1", "3FFF8000000000000000\t1\t1"},
                  {"0x1p-16445", "00000000000000000001\t0\t0"},
                  {"-0x0p+0", "80000000000000000000\t0\t0"},
                  {"inf", "7FFF8000000000000000\tINF\tINF"},
                  {"-INFINITY", "FFFF8000000000000000\tINF\tINF"},
                  {"nan", "7FFFC000000000000000\tNAN\tNAN"},
                  {"", ""},
              });
}

// A line that does not read names the notation, and the hex float's reason;
// the text is escaped as a rejected decimal text is.
TEST(VexoCliInput, RefusedTextsNameTheNotation) {
  const std::string notBits = "' is not 80 bits as 20 hex digits";
  ExpectLines({"--input", "bits"}, {
                                       {"3FFF", "error\t'3FFF" + notBits},
                                       {"3FFF80000000000000000", "error\t'3FFF80000000000000000" + notBits},
                                       {"3FFF 8000000000000000", "error\t'3FFF 8000000000000000" + notBits},
                                       {"0x3FFF800000000000000", "error\t'0x3FFF800000000000000" + notBits},
                                       {" 3FFF8000000000000000", "error\t' 3FFF8000000000000000" + notBits},
                                       {"1.5", "error\t'1.5" + notBits},
                                       {"3FFF\t8000000000000000", "error\t'3FFF\\x098000000000000000" + notBits},
                                       {"3FFF8000000000000000", "1\t1"},
                                   });
  const std::string notLittleEndian = "' is not a dump of 10 bytes, little-endian";
  ExpectLines({"--input", "bytes-le"},
              {
                  {"00 00 00 00 00 00 00 C0 FF", "error\t'00 00 00 00 00 00 00 C0 FF" + notLittleEndian},
                  {"00 00 00 00 00 00 00 C0 FF 3F 00", "error\t'00 00 00 00 00 00 00 C0 FF 3F 00" + notLittleEndian},
                  {"0 00 00 00 00 00 00 C0 FF 3F", "error\t'0 00 00 00 00 00 00 C0 FF 3F" + notLittleEndian},
                  {"00 00 00 00 00 00 00 C0 FF 3G", "error\t'00 00 00 00 00 00 00 C0 FF 3G" + notLittleEndian},
                  {"00 00 00 00 00 00 00 C0 FF 3F\x1b[2J",
                   "error\t'00 00 00 00 00 00 00 C0 FF 3F\\x1B[2J" + notLittleEndian},
                  {"0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc0, 0xff, 0x3f", "1.5\t1.5"},
                  {"00000000000000C0FF3F", "1.5\t1.5"},
                  {" 00 00 00 00 00 00 00 C0 FF 3F ", "1.5\t1.5"},
              });
  ExpectLines({"--input", "bytes-be"},
              {
                  {"3F FF C0 00 00 00 00 00 00",
                   "error\t'3F FF C0 00 00 00 00 00 00' is not a dump of 10 bytes, big-endian"},
                  {"3F FF C0 00 00 00 00 00 00 00", "1.5\t1.5"},
                  // The little-endian dump of 1.5 read big-endian is another value: a denormal.
                  {"00 00 00 00 00 00 00 C0 FF 3F", "0\t0"},
              });
  ExpectLines({"--input", "hexfloat"},
              {
                  {"1.5", "error\t'1.5' is not a hex float"},
                  {"0x", "error\t'0x' is not a hex float"},
                  {"0x1p", "error\t'0x1p' is not a hex float"},
                  {" 0x1", "error\t' 0x1' is not a hex float"},
                  {"0x1.8q3", "error\t'0x1.8q3' is not a hex float"},
                  {"\xE2\x80\xAE" "0x1", "error\t'\\xE2\\x80\\xAE0x1' is not a hex float"},
                  {"0x1p+16384", "error\t'0x1p+16384' is a hex float beyond the largest 80-bit value (overflow)"},
                  {"-0x1p+99999", "error\t'-0x1p+99999' is a hex float beyond the largest 80-bit value (overflow)"},
                  {"0x1p-16446", "error\t'0x1p-16446' is a hex float that rounds to zero in 80 bits (underflow)"},
                  {"0x1.8p+3", "12\t12"},
              });
}

// The notations read standard input's lines as decimal texts are read: CR LF
// line ends, empty lines kept, the exit status 1 after a refused line.
TEST(VexoCliInput, StandardInputInEachNotation) {
  const RunResult bits = RunCli({"--input", "bits"}, "3FFF8000000000000000\r\n\nx\n4000A000000000000000");
  EXPECT_EQ(bits.out, "1\t1\n\nerror\t'x' is not 80 bits as 20 hex digits\n2.5\t2.5\n");
  EXPECT_EQ(bits.exitCode, 1);
  const RunResult hexFloat = RunCli({"--input", "hexfloat"}, "0x1p-1\r\n-0x1p+1\n");
  EXPECT_EQ(hexFloat.out, "0.5\t0.5\n-2\t-2\n");
  EXPECT_EQ(hexFloat.exitCode, 0);
}

// What --hexfloat writes, --input hexfloat reads back to the same bits.
TEST(VexoCliInput, HexFloatsWrittenReadBack) {
  std::string decimal;
  for (const vexotest::WorkedExample& example : vexotest::WorkedExamples()) {
    if (example.separator == '.') decimal += example.text + "\n";
  }
  const RunResult written = RunCli({"--bits", "--hexfloat"}, decimal);
  ASSERT_EQ(written.exitCode, 0);
  std::string bits, hexFloats;
  for (const std::string& line : vexotest::Lines(written.out)) {
    bits += line.substr(0, 20) + "\n";
    hexFloats += line.substr(line.rfind('\t') + 1) + "\n";
  }
  const RunResult read = RunCli({"--input", "hexfloat", "--bits"}, hexFloats);
  ASSERT_EQ(read.exitCode, 0);
  std::string readBits;
  for (const std::string& line : vexotest::Lines(read.out)) readBits += line.substr(0, 20) + "\n";
  vexotest::ExpectSameLines(readBits, bits);
}

// An AIFF file's header, as a sound editor writes it: the FORM chunk, then
// the COMM chunk, whose sample rate is an 80-bit big-endian value at byte 28.
std::string AiffHeader(unsigned channels, std::uint32_t frames, unsigned sampleBits, std::uint32_t rate) {
  const auto bigEndian = [](std::uint64_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i));
    return out;
  };
  // The rate as the format's writers encode it: the significand shifted up
  // until its leading bit is set, the exponent counting the shift.
  int exponent = 63;
  std::uint64_t significand = rate;
  while ((significand & kLeadingBit) == 0) significand <<= 1, --exponent;
  const std::uint32_t soundBytes = frames * channels * (sampleBits / 8);
  std::string comm = "COMM" + bigEndian(18, 4) + bigEndian(channels, 2) + bigEndian(frames, 4) +
                     bigEndian(sampleBits, 2) + bigEndian(16383 + exponent, 2) + bigEndian(significand, 8);
  std::string ssnd = "SSND" + bigEndian(8 + soundBytes, 4) + bigEndian(0, 4) + bigEndian(0, 4);
  return "FORM" + bigEndian(4 + comm.size() + ssnd.size() + soundBytes, 4) + "AIFF" + comm + ssnd;
}

TEST(VexoCliInput, SampleRateOfAnAiffHeader) {
  for (const std::uint32_t rate : {44100u, 48000u, 8000u, 22050u, 96000u, 11025u}) {
    const std::string header = AiffHeader(2, 0, 16, rate);
    const RunResult result = RunCli({"--binary", "be10"}, header.substr(28, 10));
    const std::string text = std::to_string(rate);
    EXPECT_EQ(result.out, text + "\t" + text + "\n");
    EXPECT_EQ(result.exitCode, 0);
  }
  const RunResult withBits = RunCli({"--binary", "be10", "--bits"}, AiffHeader(1, 0, 8, 44100).substr(28, 10));
  EXPECT_EQ(withBits.out, "400EAC44000000000000\t44100\t44100\n");
}

struct PartialRow {
  const char* layout;
  int wholeRecords;
  std::size_t leftOver;
};

// Every whole record's line is written first; then standard error names the
// bytes left over, where they begin, and the exit status is 3.
TEST(VexoCliInput, PartialRecordAfterTheWholeOnes) {
  for (const PartialRow& row : {PartialRow{"le10", 3, 7}, PartialRow{"be10", 1, 1}, PartialRow{"le12", 2, 11},
                                PartialRow{"le16", 3, 10}, PartialRow{"le10", 0, 9}}) {
    std::string input, expected;
    for (int i = 0; i < row.wholeRecords; ++i) {
      const Extended x = vexotest::FromDouble(i + 0.5);
      input += Record(x, row.layout);
      expected += std::to_string(i) + ".5\t" + std::to_string(i) + ".5\n";
    }
    const std::size_t offset = input.size();
    input += Record(vexotest::kOne, row.layout).substr(0, row.leftOver);
    const RunResult result = RunCli({"--binary", row.layout}, input);
    SCOPED_TRACE(row.layout);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "vexo-cli: standard input ends inside a record: " + std::to_string(row.leftOver) +
                              " bytes at byte offset " + std::to_string(offset) + ", where a " + row.layout +
                              " record has " + std::to_string(Record(vexotest::kOne, row.layout).size()) + "\n");
    EXPECT_EQ(result.exitCode, 3);
  }
  const RunResult empty = RunCli({"--binary", "le10"}, "");
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "");
  EXPECT_EQ(empty.exitCode, 0);
}

// Values of every kind, mostly with exponents near 1's, where the plain forms
// stay short: enough of them that each input below fills several blocks.
std::vector<Extended> ManyValues(std::size_t count) {
  std::mt19937_64 random(0x4A4F4253);  // "JOBS"
  std::vector<Extended> values;
  for (std::size_t i = 0; i < count; ++i) {
    const vexotest::OperandClass kind = vexotest::kEveryOperandClass[i % std::size(vexotest::kEveryOperandClass)];
    Extended x = vexotest::RandomOperand(kind, random);
    if (kind == vexotest::OperandClass::kNormal || kind == vexotest::OperandClass::kNormalNearTheEnds) {
      x = Extended::FromParts(x.negative(), 16383 - 70 + random() % 141, x.significand);
    }
    values.push_back(x);
  }
  return values;
}

bool HasValue(Extended x) {
  const numtext::ExtendedClass kind = numtext::Classify(x);
  return kind != numtext::ExtendedClass::kUnnormal && kind != numtext::ExtendedClass::kNaN;
}

// A hex float of x with all 16 digits and the exponent of the last one, not
// the shape vexo-cli writes: only for the values that have one.
std::string LongHexFloat(Extended x) {
  if (x.exponentField() == 0x7FFF) return x.negative() ? "-inf" : "inf";
  char text[48];
  const int exponent = (x.exponentField() == 0 ? 1 : static_cast<int>(x.exponentField())) - 16383 - 63;
  std::snprintf(text, sizeof text, "%s0x%016llXp%d", x.negative() ? "-" : "",
                static_cast<unsigned long long>(x.significand), exponent);
  return text;
}

struct ThreadsRow {
  std::string label;
  std::vector<std::string> options;
  std::string input;
  // The values whose lines, read as bits, the input's number lines are.
  std::vector<Extended> values;
};

void PrintTo(const ThreadsRow& row, std::ostream* out) { *out << row.label; }

// Each input of several blocks (256 KiB each): the lines of each notation,
// with an empty line, a CR LF and a refused line among them, and the raw
// records of each layout, ending in a partial record.
std::vector<ThreadsRow> ThreadsRows() {
  const std::vector<Extended> values = ManyValues(60000);
  std::vector<ThreadsRow> rows;
  const auto lines = [&](const std::string& notation, auto text) {
    std::string input;
    for (std::size_t i = 0; i < values.size(); ++i) {
      input += text(values[i]) + (i % 1000 == 7 ? "\r\n" : "\n");
      if (i % 5000 == 3) input += "\nnot a value\n";
    }
    rows.push_back({"input_" + notation, {"--input", notation, "--bits", "--hexfloat"}, input, values});
  };
  lines("bits", [](Extended x) { return HexText(x); });
  lines("bytes-le", [](Extended x) { return Dump(Record(x, "le10")); });
  lines("bytes-be", [](Extended x) { return Dump(Record(x, "be10")); });
  lines("hexfloat", [](Extended x) { return HasValue(x) ? LongHexFloat(x) : std::string("nan"); });
  // What a hex float gives back: a pseudo-denormal's value in field 1, and
  // the quiet NaN for every encoding without a value.
  for (Extended& x : rows.back().values) {
    if (!HasValue(x)) x = Bits(0x7FFF, std::uint64_t{3} << 62);
    if (x.exponentField() == 0 && (x.significand & kLeadingBit) != 0) x.signExponent |= 1;
  }
  for (const char* layout : kLayouts) {
    std::string input;
    for (const Extended& x : values) input += Record(x, layout);
    rows.push_back(
        {std::string("binary_") + layout, {"--binary", layout, "--bits", "--hexfloat"}, input + "\x01\x02", values});
  }
  return rows;
}

class ThreadsTest : public testing::TestWithParam<ThreadsRow> {};

// The same bytes, the same message and the same exit status on one thread
// and on several, wherever the blocks are cut.
TEST_P(ThreadsTest, OutputIsTheSameOnAnyNumberOfThreads) {
  std::vector<std::string> arguments = GetParam().options;
  arguments.insert(arguments.end(), {"-j", "1"});
  ASSERT_GT(GetParam().input.size(), 2u * (256 << 10)) << "too short to fill several blocks";
  const RunResult one = RunCli(arguments, GetParam().input);
  for (const char* jobs : {"2", "3"}) {
    arguments.back() = jobs;
    const RunResult several = RunCli(arguments, GetParam().input);
    SCOPED_TRACE(std::string("-j ") + jobs);
    vexotest::ExpectSameLines(several.out, one.out);
    EXPECT_EQ(several.err, one.err);
    EXPECT_EQ(several.exitCode, one.exitCode);
  }
}

// Every notation and layout gives the lines of the same values read as bits.
TEST_P(ThreadsTest, SameLinesAsTheBits) {
  std::string bits;
  for (const Extended& x : GetParam().values) bits += HexText(x) + "\n";
  const RunResult expected = RunCli({"--input", "bits", "--bits", "--hexfloat", "-j", "1"}, bits);
  std::vector<std::string> arguments = GetParam().options;
  arguments.insert(arguments.end(), {"-j", "2"});
  const RunResult result = RunCli(arguments, GetParam().input);
  std::string numberLines;
  for (const std::string& line : vexotest::Lines(result.out)) {
    if (!line.empty() && !line.starts_with("error\t")) numberLines += line + "\n";
  }
  vexotest::ExpectSameLines(numberLines, expected.out);
}

INSTANTIATE_TEST_SUITE_P(InputKinds, ThreadsTest, testing::ValuesIn(ThreadsRows()),
                         [](const testing::TestParamInfo<ThreadsRow>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
