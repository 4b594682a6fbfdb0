// vexo-cli as a script sees it: the lines it prints, and how it exits.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_lines.h"
#include "cli_run.h"
#include "extended_values.h"
#include "repeated_text.h"
#include "worked_examples.h"

namespace {

using vexotest::ExpectLines;
using vexotest::HexText;
using vexotest::LineRow;
using vexotest::RunCli;
using vexotest::RunProgram;
using vexotest::RunResult;

const std::string kNotANumber = "' is not a valid floating point value";

// The line of each outcome without --bits; the values themselves are the
// worked examples' (EveryWorkedExampleThroughBits).
TEST(VexoCliLines, GeneralAndPlainFormOrTheMessage) {
  ExpectLines({}, {
                      {"1.5", "1.5\t1.5"},
                      {"  -1.5  ", "-1.5\t-1.5"},
                      {"-0.000015", "-1.5E-5\t-0.000015"},
                      {"-5", "-5\t-5"},
                      {"1e300", "1E300\t1" + std::string(300, '0')},
                      {"", ""},
                      {"2/3", "error\t'2/3" + kNotANumber},
                      {"abc", "error\t'abc" + kNotANumber},
                      {" x ", "error\t' x " + kNotANumber},
                      {"-", "error\t'-" + kNotANumber},
                      {"--1", "error\t'--1" + kNotANumber},
                      {"1e4933", "error\t'1e4933" + kNotANumber},
                      {"1,5", "error\t'1,5" + kNotANumber},
                      {std::string(4058, 'x'), "error\t'" + std::string(4058, 'x') + kNotANumber},
                      {std::string(4059, 'x'), "error\tFormat result longer than 4096 characters"},
                  });
}

// Every worked example end to end: the text as typed, and its bits, general
// form and plain form on one line.
TEST(VexoCliExamples, EveryWorkedExampleThroughBits) {
  for (const char separator : {'.', ','}) {
    std::vector<LineRow> rows;
    for (const vexotest::WorkedExample& example : vexotest::WorkedExamples()) {
      if (example.separator == separator)
        rows.push_back({example.text, HexText(example.bits) + "\t" + example.general + "\t" + example.plain});
    }
    SCOPED_TRACE(std::string("separator ") + separator);
    ExpectLines({"--bits", "--separator", std::string(1, separator)}, rows);
  }
}

TEST(VexoCliLines, BitsComeFirst) {
  ExpectLines({"--bits"}, {
                              {"1", "3FFF8000000000000000\t1\t1"},
                              {"", ""},
                              {"abc", "error\t'abc" + kNotANumber},
                          });
}

TEST(VexoCliLines, CommaSeparator) {
  ExpectLines({"--separator", ","}, {
                                        {"0,5", "0,5\t0,5"},
                                        {"-0,000015", "-1,5E-5\t-0,000015"},
                                        {"1,5E20", "1,5E20\t150000000000000000000"},
                                        {"1.5", "error\t'1.5" + kNotANumber},
                                    });
}

// A separator that could be read as part of a number still only stands for
// the point: the plain form is the general form's digits written out.
TEST(VexoCliLines, SeparatorThatLooksLikePartOfTheNumber) {
  ExpectLines({"--separator", "E"}, {
                                        {"1E5", "1E5\t1E5"},
                                        {"1E5e20", "1E5E20\t150000000000000000000"},
                                        {"-1E5e-5", "-1E5E-5\t-0E000015"},
                                    });
  ExpectLines({"--separator", "5"}, {{"4.5", "error\t'4.5" + kNotANumber}, {"4512", "4512\t4512"}});
}

TEST(VexoCliLines, OptionsCombine) {
  ExpectLines({"--bits", "--separator", ","}, {{"1,5", "3FFFC000000000000000\t1,5\t1,5"}});
}

TEST(VexoCli, StandardInputGivesOneLinePerLineInTheSameOrder) {
  const RunResult result = RunCli({}, "1.5\n\nabc\n  \n-0.000015\n2");
  EXPECT_EQ(result.out, "1.5\t1.5\n\nerror\t'abc" + kNotANumber + "\nerror\t'  " + kNotANumber +
                            "\n-1.5E-5\t-0.000015\n2\t2\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST(VexoCli, ALineLongerThanTheReadBufferIsOneText) {
  const RunResult result = RunCli({}, "7\n" + std::string(200000, ' ') + "1.5\n8\n");
  EXPECT_EQ(result.out, "7\t7\n1.5\t1.5\n8\t8\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, StandardInputWithOptions) {
  const RunResult result = RunCli({"--bits", "--separator", ","}, "1\n0,5\n");
  EXPECT_EQ(result.out, "3FFF8000000000000000\t1\t1\n3FFE8000000000000000\t0,5\t0,5\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, ManyInputLinesStayAligned) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = std::to_string(i);
    input += (i % 7 == 3 ? "" : text) + "\n";
    expected += (i % 7 == 3 ? "" : text + "\t" + text) + "\n";
  }
  const RunResult result = RunCli({}, input);
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, EmptyStandardInputPrintsNothing) {
  const RunResult result = RunCli({}, "");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, DoubleDashEndsTheOptions) {
  const RunResult result = RunCli({"--", "--bits"});
  EXPECT_EQ(result.out, "error\t'--bits" + kNotANumber + "\n");
  EXPECT_EQ(result.exitCode, 1);
}

class HelpTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpTest, ExplainsTheOptionsAndTheExitStatuses) {
  const RunResult result = RunCli(GetParam(), "1\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("usage: vexo-cli", 0), 0u) << result.out;
  for (const char* word : {"--separator", "--bits", "-h, --help", "Exit status", "3 when"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
}

INSTANTIATE_TEST_SUITE_P(HelpOptions, HelpTest,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                                         std::vector<std::string>{"--bits", "-h", "1"},
                                         std::vector<std::string>{"1", "--help"}));

TEST(VexoCli, VersionIsTheProjectVersion) {
  const RunResult result = RunCli({"--version"}, "1\n");
  EXPECT_EQ(result.out, "vexo-cli " VEXO_VERSION "\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(VexoCli, DashHAfterDoubleDashIsAText) {
  const RunResult result = RunCli({"--", "-h"});
  EXPECT_EQ(result.out, "error\t'-h" + kNotANumber + "\n");
  EXPECT_EQ(result.exitCode, 1);
}

struct BadOptionRow {
  std::vector<std::string> arguments;
  std::string problem;
};

void PrintTo(const BadOptionRow& row, std::ostream* out) { *out << testing::PrintToString(row.arguments); }

class BadOptionTest : public testing::TestWithParam<BadOptionRow> {};

// Nothing is converted, and standard error names the problem and where to
// read more, rather than the whole usage.
TEST_P(BadOptionTest, ExitsWithTwoAndPointsToTheHelp) {
  const RunResult result = RunCli(GetParam().arguments, "1\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vexo-cli: " + GetParam().problem + "\nTry 'vexo-cli --help'.\n");
}

const std::string kControlSeparator = "--separator cannot be a control character";

INSTANTIATE_TEST_SUITE_P(
    BadOptions, BadOptionTest,
    testing::Values(BadOptionRow{{"--bogus"}, "unknown option --bogus"},
                    BadOptionRow{{"--separator"}, "--separator needs a character"},
                    BadOptionRow{{"--separator", ""}, "--separator takes exactly one byte"},
                    BadOptionRow{{"--separator", ",,"}, "--separator takes exactly one byte"},
                    BadOptionRow{{"--separator="}, "--separator takes exactly one byte"},
                    BadOptionRow{{"1", "--frobnicate"}, "unknown option --frobnicate"},
                    // An option's control bytes must not reach the terminal either.
                    BadOptionRow{{"--x\x1b[2J"}, "unknown option --x\\x1B[2J"},
                    // Separators that would split fields or lines, or hide in them.
                    BadOptionRow{{"--separator", "\t"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\n"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\r"}, kControlSeparator},
                    BadOptionRow{{"--separator=\x01"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\x1f"}, kControlSeparator},
                    BadOptionRow{{"--separator", "\x7f"}, kControlSeparator}));

// The printable bytes next to the refused ones still work as separators.
TEST(VexoCliLines, SeparatorNextToTheControlBytes) {
  ExpectLines({"--separator", " "}, {{"1 5", "1 5\t1 5"}});
  ExpectLines({"--separator", "~"}, {{"-0~25", "-0~25\t-0~25"}});
}

// Every byte that could break a line, a field or a terminal appears as \xNN
// in the echoed text; other bytes (UTF-8 included) pass as they are.
TEST(VexoCliLines, ControlBytesAndBackslashInTheEchoedText) {
  ExpectLines({}, {
                      {"1\t5", "error\t'1\\x095" + kNotANumber},
                      // A TAB at either end of the text as well, keeping the line's one TAB.
                      {"\t1", "error\t'\\x091" + kNotANumber},
                      {"1\t", "error\t'1\\x09" + kNotANumber},
                      {"1\n5", "error\t'1\\x0A5" + kNotANumber},
                      {"1.5\r", "error\t'1.5\\x0D" + kNotANumber},
                      {"\x1b[31mred", "error\t'\\x1B[31mred" + kNotANumber},
                      {"\x01\x1f\x7f", "error\t'\\x01\\x1F\\x7F" + kNotANumber},
                      {"1\\5", "error\t'1\\x5C5" + kNotANumber},
                      {"\\x09", "error\t'\\x5Cx09" + kNotANumber},
                      {" ~\x80\xc3\xa9", "error\t' ~\x80\xc3\xa9" + kNotANumber},
                      {"1.5", "1.5\t1.5"},
                      // Which message applies is decided on the text itself,
                      // not on its four times longer escaped form.
                      {std::string(4058, '\t'), "error\t'" + vexotest::Repeat("\\x09", 4058) + kNotANumber},
                      {std::string(4059, '\t'), "error\tFormat result longer than 4096 characters"},
                  });
}

TEST(VexoCli, StandardInputControlBytesKeepOneLinePerLine) {
  const RunResult result = RunCli({}, std::string("a\tb\n1\0" "5\n\x1b]0;x\x07\n\\\n2\n", 19));
  EXPECT_EQ(result.out, "error\t'a\\x09b" + kNotANumber + "\nerror\t'1\\x005" + kNotANumber +
                            "\nerror\t'\\x1B]0;x\\x07" + kNotANumber + "\nerror\t'\\x5C" + kNotANumber +
                            "\n2\t2\n");
  EXPECT_EQ(result.exitCode, 1);
}

struct LineEndRow {
  std::string label;
  std::string input;
  std::string output;
};

void PrintTo(const LineEndRow& row, std::ostream* out) { *out << row.label; }

class LineEndTest : public testing::TestWithParam<LineEndRow> {};

TEST_P(LineEndTest, OneCrBeforeTheLfBelongsToTheLineEnd) {
  const RunResult result = RunCli({}, GetParam().input);
  EXPECT_EQ(result.out, GetParam().output);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, LineEndTest,
    testing::Values(
        LineEndRow{"CrLf", "1.5\r\n-2\r\n", "1.5\t1.5\n-2\t-2\n"},
        LineEndRow{"EmptyCrLfLineStaysEmpty", "1\r\n\r\n2\r\n", "1\t1\n\n2\t2\n"},
        LineEndRow{"MixedLineEnds", "1\n2\r\n3", "1\t1\n2\t2\n3\t3\n"},
        LineEndRow{"OnlyOneCrGoes", "1.5\r\r\n", "error\t'1.5\\x0D" + kNotANumber + "\n"},
        LineEndRow{"CrInsideTheLineStays", "1\r5\r\n", "error\t'1\\x0D5" + kNotANumber + "\n"},
        // Without its LF a final CR is not a line end.
        LineEndRow{"FinalCrWithoutLf", "7\r\n1.5\r", "7\t7\nerror\t'1.5\\x0D" + kNotANumber + "\n"},
        // A Ctrl-Z is a byte like any other, not the end of the input.
        LineEndRow{"CtrlZIsNotTheEnd", "1\x1A\n2\r\n", "error\t'1\\x1A" + kNotANumber + "\n2\t2\n"},
        // Reads take 65536 bytes: here the CR ends the first one and the LF
        // begins the next, then both end it.
        LineEndRow{"CrEndsARead", std::string(65534, ' ') + "9\r\n8\r\n", "9\t9\n8\t8\n"},
        LineEndRow{"CrLfEndsARead", std::string(65533, ' ') + "9\r\n8\r\n", "9\t9\n8\t8\n"}),
    [](const testing::TestParamInfo<LineEndRow>& info) { return info.param.label; });

struct FailureRow {
  std::string label;
  std::vector<std::string> arguments;
  std::string input;
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.label; }

class WriteFailureTest : public testing::TestWithParam<FailureRow> {};

// A full disk must not pass for success: the message names the reason and the
// status is neither a conversion's (0, 1) nor an option's (2).
TEST_P(WriteFailureTest, ExitsWithThreeAndTheReason) {
  const vexotest::FailingStream output = vexotest::UnwritableOutput();
  const RunResult result = RunProgram(VEXO_CLI_PATH, GetParam().arguments, GetParam().input, output.files);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err, output.message);
}

std::string ManyLines() {
  std::string lines;
  for (int i = 0; i < 30000; ++i) lines += std::to_string(i) + "\n";
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    WriteFailures, WriteFailureTest,
    testing::Values(FailureRow{"OneArgument", {"1.5"}, ""},
                    FailureRow{"RejectedArgument", {"abc"}, ""},
                    FailureRow{"OneInputLine", {}, "1.5\n"},
                    // More than one buffer's worth: the failure shows before the end.
                    FailureRow{"ManyInputLines", {}, ManyLines()},
                    FailureRow{"Help", {"--help"}, ""}, FailureRow{"ShortHelp", {"-h"}, ""}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.label; });

TEST(VexoCli, UnreadableStandardInputExitsWithThree) {
  const vexotest::FailingStream input = vexotest::UnreadableInput();
  const RunResult result = RunProgram(VEXO_CLI_PATH, {}, "", input.files);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, input.message);
  EXPECT_EQ(result.exitCode, 3);
}

// With TEXTs given, standard input is not read, so it cannot fail.
TEST(VexoCli, ArgumentsLeaveStandardInputUnread) {
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"2"}, "", vexotest::UnreadableInput().files);
  EXPECT_EQ(result.out, "2\t2\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

// The characters that would reorder, hide or break the message around them
// come out as the \xNN of their UTF-8 bytes; their neighbours, and malformed
// sequences, pass as they are.
TEST(VexoCliLines, HiddenCharactersInTheEchoedText) {
  const auto rejected = [](const std::string& text, const std::string& echoed) {
    return LineRow{text, "error\t'" + echoed + kNotANumber};
  };
  ExpectLines({}, {
                      // The right-to-left override would show the whole message mirrored.
                      rejected("\xE2\x80\xAE" "1.5x", "\\xE2\\x80\\xAE1.5x"),
                      rejected("1\xD8\x9C" "5", "1\\xD8\\x9C5"),          // U+061C ARABIC LETTER MARK
                      rejected("1\xE2\x80\x8E", "1\\xE2\\x80\\x8E"),      // U+200E LRM
                      rejected("1\xE2\x80\x8F", "1\\xE2\\x80\\x8F"),      // U+200F RLM
                      rejected("\xE2\x80\xAA" "1", "\\xE2\\x80\\xAA1"),   // U+202A LRE
                      rejected("\xE2\x80\xAD" "1", "\\xE2\\x80\\xAD1"),   // U+202D LRO
                      rejected("\xE2\x81\xA6" "1", "\\xE2\\x81\\xA61"),   // U+2066 LRI
                      rejected("1\xE2\x81\xA9", "1\\xE2\\x81\\xA9"),      // U+2069 PDI
                      rejected("1\xE2\x80\x8B" "5", "1\\xE2\\x80\\x8B5"), // U+200B ZERO WIDTH SPACE
                      rejected("1\xE2\x80\x8D" "5", "1\\xE2\\x80\\x8D5"), // U+200D ZERO WIDTH JOINER
                      rejected("1\xE2\x81\xA0" "5", "1\\xE2\\x81\\xA05"), // U+2060 WORD JOINER
                      rejected("1\xE2\x81\xA4" "5", "1\\xE2\\x81\\xA45"), // U+2064 INVISIBLE PLUS
                      rejected("1\xE2\x81\xAF" "5", "1\\xE2\\x81\\xAF5"), // U+206F, deprecated format
                      rejected("\xEF\xBB\xBF" "1", "\\xEF\\xBB\\xBF1"),   // U+FEFF, a byte order mark
                      rejected("1\xC2\xAD" "5", "1\\xC2\\xAD5"),          // U+00AD SOFT HYPHEN
                      rejected("1\xC2\x80" "5", "1\\xC2\\x805"),          // U+0080, the first C1 control
                      rejected("1\xC2\x85" "5", "1\\xC2\\x855"),          // U+0085, a C1 control
                      rejected("1\xC2\x9B" "5", "1\\xC2\\x9B5"),          // U+009B, the C1 CSI
                      rejected("1\xE2\x80\xA8" "5", "1\\xE2\\x80\\xA85"), // U+2028 LINE SEPARATOR
                      rejected("1\xE2\x80\xA9" "5", "1\\xE2\\x80\\xA95"), // U+2029 PARAGRAPH SEPARATOR
                      rejected("\xD8\x80" "15", "\\xD8\\x8015"),          // U+0600, drawn across the digits
                      // U+E0031, a tag: an invisible copy of "1"
                      rejected("2\xF3\xA0\x80\xB1", "2\\xF3\\xA0\\x80\\xB1"),
                      rejected("2\xF3\xA0\x81\xBF", "2\\xF3\\xA0\\x81\\xBF"),  // U+E007F, the last tag
                      rejected("1\xF0\x9D\x85\xB3", "1\\xF0\\x9D\\x85\\xB3"),  // U+1D173, a musical format control
                      // Visible neighbours of the escaped ranges pass.
                      rejected("1\xE2\x80\x8A" "5", "1\xE2\x80\x8A" "5"),  // U+200A HAIR SPACE
                      rejected("1\xE2\x80\xB0", "1\xE2\x80\xB0"),          // U+2030 PER MILLE SIGN
                      rejected("1\xC2\xA0" "5", "1\xC2\xA0" "5"),          // U+00A0 NO-BREAK SPACE
                      rejected("1\xC2\xAE", "1\xC2\xAE"),                  // U+00AE REGISTERED SIGN
                      rejected("\xD8\xA7" "1", "\xD8\xA7" "1"),            // U+0627 ARABIC LETTER ALEF
                      // Malformed UTF-8 is not one of them: cut short, overlong, a
                      // lone continuation byte.
                      rejected("1\xE2\x80", "1\xE2\x80"),
                      rejected("1\xE0\x80\xAE" "5", "1\xE0\x80\xAE" "5"),
                      rejected("1\x80\xAE", "1\x80\xAE"),
                      // Which message applies is decided on the characters of the
                      // text, not on its escaped form's.
                      rejected(vexotest::Repeat("\xE2\x80\xAE", 4058), vexotest::Repeat("\\xE2\\x80\\xAE", 4058)),
                      {vexotest::Repeat("\xE2\x80\xAE", 4059), "error\tFormat result longer than 4096 characters"},
                  });
  const RunResult fromInput = RunCli({}, "\xE2\x81\xA7" "7\n");
  EXPECT_EQ(fromInput.out, "error\t'\\xE2\\x81\\xA77" + kNotANumber + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    HiddenCharactersInOptions, BadOptionTest,
    testing::Values(BadOptionRow{{"--x\xE2\x80\xAE"}, "unknown option --x\\xE2\\x80\\xAE"},
                    BadOptionRow{{"--x\xC2\x9B" "5"}, "unknown option --x\\xC2\\x9B5"}));

// The exact value comes last, after the plain form, on number lines only.
TEST(VexoCliLines, ExactValueComesLast) {
  ExpectLines({"--exact"},
              {
                  {"1.5", "1.5\t1.5\t1.5"},
                  {"-0", "0\t0\t-0"},
                  {"0.1", "0.1\t0.1\t0.1000000000000000000013552527156068805425093160010874271392822265625"},
                  {"1e20", "1E20\t100000000000000000000\t100000000000000000000"},
                  {"-1234.5625", "-1234.5625\t-1234.5625\t-1234.5625"},
                  {"", ""},
                  {"abc", "error\t'abc" + kNotANumber},
              });
  ExpectLines({"--exact", "--bits", "--separator", ","},
              {{"-2,5", "C000A000000000000000\t-2,5\t-2,5\t-2,5"},
               {"0,1", "3FFBCCCCCCCCCCCCCCCD\t0,1\t0,1\t"
                       "0,1000000000000000000013552527156068805425093160010874271392822265625"}});
}

// The longest exact value: the smallest denormal, negated, 16,448 characters.
TEST(VexoCli, LongestExactValue) {
  const RunResult result = RunCli({"--exact", "-4e-4951"});
  EXPECT_EQ(result.exitCode, 0);
  ASSERT_EQ(result.out.rfind("0\t0\t-0." + std::string(4950, '0') + "36451995318824746025", 0), 0u)
      << result.out.substr(0, 80);
  EXPECT_EQ(result.out.size(), std::string("0\t0\t").size() + 3 + 16445 + 1);
  EXPECT_TRUE(result.out.ends_with("479766845703125\n"));
}

TEST(VexoCli, HelpNamesTheExactValueTheJobsAndTheInputs) {
  const RunResult result = RunCli({"--help"});
  for (const char* word : {"--exact", "-j N, --jobs N", "one per", "\\xE2\\x80\\xAE", "--input NOTATION", "bytes-le",
                           "hexfloat", "--binary LAYOUT", "le16", "--hexfloat"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
}

const std::string kJobsRange = "--jobs takes a number from 0 to 256";

const std::string kNotations = "--input takes decimal, bits, bytes-le, bytes-be or hexfloat";
const std::string kLayouts = "--binary takes le10, be10, le12 or le16";

// Records are bytes: no TEXT and no notation goes with them.
INSTANTIATE_TEST_SUITE_P(
    BadInputs, BadOptionTest,
    testing::Values(BadOptionRow{{"--input"}, "--input needs a notation"},
                    BadOptionRow{{"--input", "hex"}, kNotations},
                    BadOptionRow{{"--input="}, kNotations},
                    BadOptionRow{{"--input", "Bits"}, kNotations},
                    BadOptionRow{{"--binary"}, "--binary needs a layout"},
                    BadOptionRow{{"--binary", "le8"}, kLayouts},
                    BadOptionRow{{"--binary=LE10"}, kLayouts},
                    BadOptionRow{{"--binary", "le10", "1.5"}, "--binary reads standard input and takes no TEXT"},
                    BadOptionRow{{"--binary", "be10", "--", "-1"}, "--binary reads standard input and takes no TEXT"},
                    BadOptionRow{{"--input", "bits", "--binary", "le10"},
                                 "--binary and --input cannot be given together"},
                    BadOptionRow{{"--binary=le10", "--input=decimal"},
                                 "--binary and --input cannot be given together"}));

INSTANTIATE_TEST_SUITE_P(BadJobs, BadOptionTest,
                         testing::Values(BadOptionRow{{"-j"}, "--jobs needs a number"},
                                         BadOptionRow{{"--jobs"}, "--jobs needs a number"},
                                         BadOptionRow{{"-j", ""}, kJobsRange},
                                         BadOptionRow{{"--jobs="}, kJobsRange},
                                         BadOptionRow{{"-j", "x"}, kJobsRange},
                                         BadOptionRow{{"-jx"}, kJobsRange},
                                         BadOptionRow{{"-j", "-1"}, kJobsRange},
                                         BadOptionRow{{"-j", "+2"}, kJobsRange},
                                         BadOptionRow{{"-j", "2x"}, kJobsRange},
                                         BadOptionRow{{"--jobs=257"}, kJobsRange},
                                         BadOptionRow{{"--jobs", "99999999999999999999"}, kJobsRange}));

// Every spelling of the option; with TEXTs it changes nothing either.
TEST(VexoCli, JobsSpellings) {
  for (const std::vector<std::string>& jobs :
       {std::vector<std::string>{"-j2"}, {"-j", "2"}, {"--jobs", "2"}, {"--jobs=2"}, {"-j0"}, {"-j", "256"}}) {
    std::vector<std::string> withText = jobs;
    withText.push_back("1.5");
    EXPECT_EQ(RunCli(withText).out, "1.5\t1.5\n") << testing::PrintToString(jobs);
    const RunResult result = RunCli(jobs, "2\nabc\n");
    EXPECT_EQ(result.out, "2\t2\nerror\t'abc" + kNotANumber + "\n") << testing::PrintToString(jobs);
    EXPECT_EQ(result.exitCode, 1);
  }
}

// Standard input is read in blocks of 256 KiB, and only an input of more than
// one block is shared out among threads: the rows' inputs are that long.
constexpr std::size_t kBlock = 256 << 10;

// Mostly empty lines, which cost next to nothing to convert, with a number
// every 64th line to show the order, and a last line of zeros to make up
// exactly size bytes; each line ends in LF. Adds their output to output.
std::string FillerLines(std::size_t size, std::string* output = nullptr) {
  std::string input;
  std::string lines;
  for (std::size_t line = 0; size - input.size() > 20; ++line) {
    if (line % 64 == 0) {
      const std::string text = std::to_string(line);
      input += text;
      lines += text + "\t" + text;
    }
    input += '\n';
    lines += '\n';
  }
  input += std::string(size - input.size() - 1, '0') + "\n";
  lines += "0\t0\n";
  if (output != nullptr) *output += lines;
  return input;
}

struct JobsRow {
  std::string label;
  std::string input;
  std::string output;
};

void PrintTo(const JobsRow& row, std::ostream* out) { *out << row.label; }

// The last lines of a long input, after filler that ends where the row needs
// it (offset bytes into the input).
JobsRow EndingAt(std::string label, std::size_t offset, const std::string& tail, const std::string& tailOutput) {
  std::string output;
  const std::string input = FillerLines(offset, &output) + tail;
  return {std::move(label), input, output + tailOutput};
}

class JobsTest : public testing::TestWithParam<JobsRow> {};

// The same lines, the same exit status and the same last-line rules on one
// thread and on several, wherever the blocks are cut.
TEST_P(JobsTest, OutputIsTheSameOnAnyNumberOfThreads) {
  const bool anyRejected = GetParam().output.find("\nerror\t") != std::string::npos;
  for (const char* jobs : {"1", "2", "0"}) {
    const RunResult result = RunCli({"-j", jobs}, GetParam().input);
    EXPECT_EQ(result.out, GetParam().output) << "-j " << jobs;
    EXPECT_EQ(result.err, "") << "-j " << jobs;
    EXPECT_EQ(result.exitCode, anyRejected ? 1 : 0) << "-j " << jobs;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, JobsTest,
    testing::Values(
        EndingAt("FinalLineWithoutLf", kBlock + 1000, "1.5\n-2\n7", "1.5\t1.5\n-2\t-2\n7\t7\n"),
        EndingAt("FinalCrWithoutLf", kBlock + 1000, "7\r\n1.5\r", "7\t7\nerror\t'1.5\\x0D" + kNotANumber + "\n"),
        EndingAt("CrLfLines", kBlock + 1000, "1\r\n\r\n2\r\n", "1\t1\n\n2\t2\n"),
        EndingAt("OnlyOneCrGoes", kBlock + 1000, "1.5\r\r\n", "error\t'1.5\\x0D" + kNotANumber + "\n"),
        EndingAt("EmptyLinesAtTheEnd", kBlock + 1000, "3\n\n\n", "3\t3\n\n\n"),
        EndingAt("RejectedInTheLastBlock", kBlock + 1000, "abc\n4\n", "error\t'abc" + kNotANumber + "\n4\t4\n"),
        // A read fills a block: here the CR ends one read and its LF begins the next.
        EndingAt("CrEndsABlock", kBlock - 2, "9\r\n8\r\n", "9\t9\n8\t8\n"),
        EndingAt("CrLfEndsABlock", kBlock - 3, "9\r\n8\r\n", "9\t9\n8\t8\n"),
        EndingAt("LineEndsWithTheBlock", kBlock - 2, "9\n8\n", "9\t9\n8\t8\n"),
        // A line longer than a block makes its block longer.
        EndingAt("LineLongerThanABlock", kBlock, std::string(3 * kBlock, ' ') + "1.5\n8\n", "1.5\t1.5\n8\t8\n")),
    [](const testing::TestParamInfo<JobsRow>& info) { return info.param.label; });

// Lines with output thousands of times their length: a thread hands the rest
// of its block to the writing one once the block's output passes 4 MiB, and
// the lines still come out in order.
TEST(VexoCli, BlocksOfVeryLongOutputKeepTheirOrder) {
  std::string input;
  std::string expected;
  const std::string plain = "1" + std::string(4932, '0');
  // About 1000 of them in a block: 4.9 MB of output.
  for (int line = 0; input.size() < 2 * kBlock + 1000; ++line) {
    const bool longOne = line % 250 == 0;
    const std::string text = longOne ? "1e4932" : line % 250 == 1 ? std::to_string(line) : "";
    input += text + "\n";
    expected += longOne ? "1E4932\t" + plain + "\n" : text.empty() ? "\n" : text + "\t" + text + "\n";
  }
  for (const char* jobs : {"1", "2"}) {
    const RunResult result = RunCli({"-j", jobs}, input);
    EXPECT_TRUE(result.out == expected) << "-j " << jobs << ": " << result.out.size() << " bytes for "
                                        << expected.size();
    EXPECT_EQ(result.exitCode, 0);
  }
}

TEST(VexoCli, WriteFailureOnSeveralThreadsExitsWithThree) {
  const vexotest::FailingStream output = vexotest::UnwritableOutput();
  for (const char* jobs : {"1", "2"}) {
    const RunResult result = RunProgram(VEXO_CLI_PATH, {"-j", jobs}, FillerLines(3 * kBlock), output.files);
    EXPECT_EQ(result.exitCode, 3) << "-j " << jobs;
    EXPECT_EQ(result.err, output.message) << "-j " << jobs;
  }
}

TEST(VexoCli, UnreadableStandardInputOnSeveralThreadsExitsWithThree) {
  const vexotest::FailingStream input = vexotest::UnreadableInput();
  const RunResult result = RunProgram(VEXO_CLI_PATH, {"-j", "2"}, "", input.files);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, input.message);
  EXPECT_EQ(result.exitCode, 3);
}

}  // namespace
