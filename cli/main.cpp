// vexo-cli: the window's conversions for scripts, one text per line.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/input_notation.h"
#include "cli/line_converter.h"
#include "cli/standard_input.h"
#include "cli/system.h"
#include "numtext/byte_layout.h"
#include "numtext/format_settings.h"

namespace {

// Turns the command line into one Arguments value, runs either the TEXTs or standard input through
// the converter, and maps the outcome to an exit status. main loads the locale's separator first;
// ReadArguments may then override it, or end the run early with a status of its own. TEXTs are
// converted on the calling thread into one buffer, while ConvertStandardInput does its own
// reading, threading and writing. Both paths fill an InputOutcome, and a failed write or close
// takes precedence over whatever else it says. Complaints about options and failed input or output
// go to standard error; a rejected text's line goes to standard output among the others.
constexpr const char* kHelp =
    "usage: vexo-cli [--input NOTATION | --binary LAYOUT] [--separator C]\n"
    "                [--bits] [--hexfloat] [--exact] [-j N] [TEXT ...]\n"
    "\n"
    "Parses each TEXT, or each line of standard input when no TEXT is given,\n"
    "as the Vexo window's top box does, or in the notation --input names, and\n"
    "prints one line for each:\n"
    "  the general form, a TAB, the plain form       for a number\n"
    "  error, a TAB, the conversion's message         for anything else\n"
    "An empty text gives an empty line. A CR just before a line's LF is not part\n"
    "of the line. In a message, the text's backslashes, control characters\n"
    "(0x00-0x1F, 0x7F, U+0080-U+009F) and invisible format characters\n"
    "(Unicode's Cf, Zl and Zp: bidirectional controls such as U+202E,\n"
    "zero-width characters, U+2028 ...) are written byte by byte as \\xNN, two\n"
    "upper-case hex digits: U+202E as \\xE2\\x80\\xAE.\n"
    "\n"
    "  --input NOTATION\n"
    "                 read each text in NOTATION instead of as decimal:\n"
    "                   decimal   as the window does (the default)\n"
    "                   bits      20 hex digits, as --bits writes them\n"
    "                   bytes-le  the ten bytes as a hex dump, in memory order,\n"
    "                             lowest first: 00 00 00 00 00 00 00 C0 FF 3F\n"
    "                             (blanks, commas and 0x may come between)\n"
    "                   bytes-be  the same, big-endian: 3F FF C0 00 00 ...\n"
    "                   hexfloat  a hex float: 0x1.8p+3, 0XF.FP-4, inf, nan\n"
    "                 Every encoding of the 80 bits is taken, also those that\n"
    "                 no decimal text gives (NaNs, unnormals ...)\n"
    "  --binary LAYOUT\n"
    "                 read standard input as raw records, one line for each:\n"
    "                   le10  the ten bytes in the x87's memory order\n"
    "                   be10  the ten bytes big-endian, as AIFF stores them\n"
    "                   le12  le10 and 2 bytes of padding, which are ignored\n"
    "                   le16  le10 and 6 bytes of padding, which are ignored\n"
    "                 Input that ends inside a record is an error (exit\n"
    "                 status 3) after every whole record's line. Takes no TEXT\n"
    "  --separator C  use the byte C as the decimal separator instead of the\n"
    "                 one of the user's numeric locale (not a control byte)\n"
    "  --bits         put the value's 80 bits first, as 20 hex digits and a TAB\n"
    "                 (sign and exponent, then the significand)\n"
    "  --hexfloat     add a TAB and the hex float after the plain form: the\n"
    "                 significand's 16 hex digits, trailing zeros dropped, and a\n"
    "                 binary exponent (1.5 is 0xcp-3), which strtold reads back\n"
    "  --exact        add a TAB and the exact value last: every decimal digit\n"
    "                 of the number the 80 bits hold (up to 16,448 characters)\n"
    "  -j N, --jobs N convert standard input on N threads; 0, the default, is\n"
    "                 one per processor. The output is the same bytes for any\n"
    "                 N; an input of less than 256 KiB, or TEXTs, start no\n"
    "                 thread\n"
    "  -h, --help     show this text\n"
    "  --version      show the version\n"
    "  --             every argument after it is a TEXT (arguments such as\n"
    "                 \"--1\" or \"-5\" are TEXTs anyway)\n"
    "\n"
    "The fields of a number's line, in this order: the bits, the general form,\n"
    "the plain form, the hex float, the exact value.\n"
    "\n"
    "Exit status: 0 when every text was a number, 1 when any was rejected,\n"
    "2 for bad options, 3 when reading standard input or writing the output\n"
    "failed or --binary input ended inside a record (the output is then\n"
    "incomplete).\n";

// Distinct from 1, so that a script can tell lost output from rejected texts.
constexpr int kInputOutputFailure = 3;
// More threads than any processor count in sight only costs memory: each has
// two blocks of its own.
constexpr int kMaxThreads = 256;

// Returns the status rather than exiting, so that ReadArguments can hand it on as its own result.
// Nothing is escaped here: a caller that quotes an argument in problem must escape it first.
int Usage(const std::string& problem) {
  vexocli::WriteStandardError("vexo-cli: " + problem + "\nTry 'vexo-cli --help'.\n");
  return 2;
}

// error is an errno value, passed in by the caller because later calls could overwrite errno
// itself.
int InputOutputFailure(const char* what, int error) {
  vexocli::WriteStandardError(std::string("vexo-cli: ") + what + ": " + std::strerror(error) + "\n");
  return kInputOutputFailure;
}

// The stream's own buffer and the close can fail too (a full disk shows only
// there for a short output).
bool CloseStandardOutput() { return std::fflush(stdout) == 0 && std::fclose(stdout) == 0; }

// For the options that print a text instead of converting.
int PrintOnly(std::string_view text) {
  vexocli::ByteBuffer output;
  output.Append(text);
  // The && stops at the first step that fails, so errno still belongs to that step when it is read
  // for the message.
  return vexocli::WriteOut(output) && CloseStandardOutput() ? 0 : InputOutputFailure("write error", errno);
}

// "le10, be10, le12 or le16", as numtext names them.
std::string LayoutNames() {
  std::string names;
  for (const numtext::ByteLayout layout : numtext::kByteLayouts) {
    // The joiner goes in before each name but the first. Comparing with the array's last element
    // picks " or " for the final one, which relies on the layouts in the array being distinct.
    if (!names.empty()) names += layout == std::end(numtext::kByteLayouts)[-1] ? " or " : ", ";
    names += numtext::ByteLayoutName(layout);
  }
  return names;
}

// texts holds views, not copies: the strings given to ReadArguments must outlive this struct and
// stay unchanged.
struct Arguments {
  vexocli::ConvertOptions options;
  // Needed because an explicit "--input decimal" leaves options.notation at its default, yet must
  // still clash with --binary.
  bool notationGiven = false;
  int threads = 0;  // 0: one per processor
  std::vector<std::string_view> texts;
};

// Reads the options and the TEXTs of args, the arguments after the program's
// name, into arguments. An exit status when the run ends here (--help,
// --version, a bad option), nothing when the texts are to be converted.
std::optional<int> ReadArguments(const std::vector<std::string>& args, Arguments& arguments) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // "--1" is a text to convert; options are spelled with letters.
    const bool isOption = arg == "--" || arg == "-h" || arg.starts_with("-j") ||
                          (arg.size() > 2 && arg.starts_with("--") && std::isalpha(static_cast<unsigned char>(arg[2])));
    // The value of an option that takes one: after "=", or the next argument.
    const auto value = [&](std::string_view name, std::string_view& found) {
      // In the separate form, ++i moves the enclosing loop's own index, so the value is not read
      // again as an option or a TEXT. It is taken whatever it looks like: "--separator --bits"
      // makes "--bits" the value, which is then refused for its length. False means that the
      // option was the last argument.
      if (arg == name) {
        if (++i == args.size()) return false;
        found = args[i];
      } else {
        // Skips the "=" after a long name but nothing after a short one: "--jobs=4" drops 6 + 1
        // characters and "-j4" drops 2, and both leave "4". The result may be empty, as for
        // "--separator=", so each option has to check what it gets.
        found = arg.substr(name.size() + (name.starts_with("--") ? 1 : 0));
      }
      return true;
    };
    const auto spells = [&arg](std::string_view name) {
      // The index is in range: when arg starts with name but is not equal to it, it is at least
      // one character longer. Asking for "=" there keeps "--inputs" from passing as --input.
      return arg == name || (arg.starts_with(name) && arg[name.size()] == '=');
    };
    std::string_view found;
    // Tested before any option name, so that after "--" even "--help" is a TEXT.
    if (optionsEnded || !isOption) {
      arguments.texts.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Acts at once, so a bad option before --help is reported instead, while one after it is
      // never looked at.
      return PrintOnly(kHelp);
    } else if (arg == "--version") {
      return PrintOnly("vexo-cli " VEXO_VERSION "\n");
    } else if (arg == "--bits") {
      arguments.options.bits = true;
    } else if (arg == "--exact") {
      arguments.options.exact = true;
    } else if (arg == "--hexfloat") {
      arguments.options.hexFloat = true;
    } else if (spells("--input")) {
      if (!value("--input", found)) return Usage("--input needs a notation");
      const std::optional<vexocli::InputNotation> notation = vexocli::InputNotationNamed(found);
      if (!notation) return Usage("--input takes " + vexocli::InputNotationNames());
      arguments.options.notation = *notation;
      arguments.notationGiven = true;
    } else if (spells("--binary")) {
      if (!value("--binary", found)) return Usage("--binary needs a layout");
      const std::optional<numtext::ByteLayout> layout = numtext::ByteLayoutNamed(found);
      if (!layout) return Usage("--binary takes " + LayoutNames());
      arguments.options.records = layout;
    } else if (spells("--separator")) {
      if (!value("--separator", found)) return Usage("--separator needs a character");
      if (found.size() != 1) return Usage("--separator takes exactly one byte");
      // A TAB, CR or LF would make the output's fields and lines ambiguous.
      const auto byte = static_cast<unsigned char>(found[0]);
      // The byte is compared as unsigned because char may be signed: 0xE9 would then be negative,
      // fall below 0x20 and be refused as a control character.
      if (byte < 0x20 || byte == 0x7F) return Usage("--separator cannot be a control character");
      arguments.options.separator = found[0];
    } else if (spells("--jobs") || arg.starts_with("-j")) {
      // "--jobs" does not itself start with "-j", its second character being a dash, so this test
      // tells the two spellings apart and value strips the right length.
      if (!value(arg.starts_with("-j") ? "-j" : "--jobs", found)) return Usage("--jobs needs a number");
      int threads = 0;
      const auto [end, error] = std::from_chars(found.data(), found.data() + found.size(), threads);
      // from_chars stops at the first character that is no digit and still reports success, so
      // "4x" is caught only by end falling short of the text's end. A number too big for int sets
      // error, and "-1" parses and is caught by the range test.
      if (found.empty() || error != std::errc() || end != found.data() + found.size() || threads < 0 ||
          threads > kMaxThreads) {
        return Usage("--jobs takes a number from 0 to " + std::to_string(kMaxThreads));
      }
      arguments.threads = threads;
    } else {
      std::string problem = "unknown option ";
      // Escaped because the argument may hold any bytes: a TAB in "--a<TAB>b" is shown as --a\x09b
      // and does not reach the terminal.
      vexocli::AppendEscaped(arg, problem);
      return Usage(problem);
    }
  }
  // Checked after the loop, once all options are known, so the order in which they were given does
  // not matter.
  if (arguments.options.records) {
    // Records are bytes, not texts: there is no notation to read them in.
    if (arguments.notationGiven) return Usage("--binary and --input cannot be given together");
    if (!arguments.texts.empty()) return Usage("--binary reads standard input and takes no TEXT");
  }
  return std::nullopt;
}

// The line on standard error for input that ends inside a record.
void ReportPartialRecord(const vexocli::InputOutcome& outcome, numtext::ByteLayout layout) {
  // With le10 and 25 bytes of input, two whole records are converted and the message gives 5 bytes
  // at byte offset 20, where a record has 10.
  vexocli::WriteStandardError("vexo-cli: standard input ends inside a record: " +
                              std::to_string(outcome.partialSize) + " bytes at byte offset " +
                              std::to_string(outcome.partialOffset) + ", where a " +
                              std::string(numtext::ByteLayoutName(layout)) + " record has " +
                              std::to_string(numtext::RecordSize(layout)) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  vexocli::SetUpStandardStreams();
  // The user's numeric locale gives the separator unless --separator does.
  numtext::LoadFormatSettings();
  // The texts point into it.
  const std::vector<std::string> argumentTexts = vexocli::ProgramArguments(argc, argv);
  Arguments arguments;
  // Must come before ReadArguments: set afterwards, it would undo --separator.
  arguments.options.separator = numtext::DecimalSeparator();
  if (const std::optional<int> status = ReadArguments(argumentTexts, arguments)) return *status;
  const vexocli::ConvertOptions& options = arguments.options;

  vexocli::InputOutcome result;
  // Decided by the number of TEXTs, not by their content: a single empty argument is still a TEXT
  // and gives an empty line, while "--" with nothing after it reads standard input.
  if (arguments.texts.empty()) {
    const int threads = arguments.threads == 0 ? vexocli::ProcessorCount() : arguments.threads;
    result = vexocli::ConvertStandardInput(options, threads);
  } else {
    vexocli::ByteBuffer output;
    for (std::string_view text : arguments.texts) {
      if (!vexocli::AppendConversionLine(text, options, output)) result.outcome = vexocli::Outcome::kSomeRejected;
      // WriteOut empties the buffer on success, so many TEXTs are written in pieces instead of
      // piling up in memory.
      if (output.size() >= vexocli::kWriteSize && !vexocli::WriteOut(output)) {
        // Replaces an earlier kSomeRejected. The break keeps a later text from changing it back
        // and, with the test after the loop, keeps the failed output from being written again.
        result.outcome = vexocli::Outcome::kWriteFailed;
        break;
      }
    }
    if (result.outcome != vexocli::Outcome::kWriteFailed && !vexocli::WriteOut(output)) {
      result.outcome = vexocli::Outcome::kWriteFailed;
    }
    // Only assignments and comparisons lie between the failed WriteOut and this line, so errno is
    // still the write's. A call added in between could change it.
    if (result.outcome == vexocli::Outcome::kWriteFailed) result.error = errno;
  }
  if (result.outcome == vexocli::Outcome::kWriteFailed) return InputOutputFailure("write error", result.error);
  // Comes before the switch so that the converted lines are out before any message about the
  // input, and so that a failed flush gives 3 even when texts were also rejected.
  if (!CloseStandardOutput()) return InputOutputFailure("write error", errno);
  switch (result.outcome) {
    case vexocli::Outcome::kReadFailed:
      return InputOutputFailure("standard input", result.error);
    case vexocli::Outcome::kPartialRecord:
      // The dereference holds because a partial record is only ever reported when options.records
      // is set; input read as lines has none.
      ReportPartialRecord(result, *options.records);
      return kInputOutputFailure;
    case vexocli::Outcome::kSomeRejected:
      return 1;
    default:
      return 0;
  }
}
