// vexo-cli: the window's conversions for scripts, one text per line.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_converter.h"
#include "numtext/format_settings.h"

namespace {

constexpr const char* kHelp =
    "usage: vexo-cli [--separator C] [--bits] [TEXT ...]\n"
    "\n"
    "Parses each TEXT, or each line of standard input when no TEXT is given,\n"
    "as the Vexo window's top box does, and prints one line for each:\n"
    "  the general form, a TAB, the plain form       for a number\n"
    "  error, a TAB, the conversion's message         for anything else\n"
    "An empty text gives an empty line. A CR just before a line's LF is not part\n"
    "of the line. In a message, the text's control bytes (0x00-0x1F, 0x7F) and\n"
    "backslashes are written as \\xNN, two upper-case hex digits.\n"
    "\n"
    "  --separator C  use the byte C as the decimal separator instead of the\n"
    "                 one of the user's numeric locale (not a control byte)\n"
    "  --bits         put the value's 80 bits first, as 20 hex digits and a TAB\n"
    "                 (sign and exponent, then the significand)\n"
    "  -h, --help     show this text\n"
    "  --version      show the version\n"
    "  --             every argument after it is a TEXT (arguments such as\n"
    "                 \"--1\" or \"-5\" are TEXTs anyway)\n"
    "\n"
    "Exit status: 0 when every text was a number, 1 when any was rejected,\n"
    "2 for bad options, 3 when reading standard input or writing the output\n"
    "failed (the output is then incomplete).\n";

// Distinct from 1, so that a script can tell lost output from rejected texts.
constexpr int kInputOutputFailure = 3;

class Output {
 public:
  std::string& Buffer() { return buffer_; }
  // Each of these is false once a write failed, with errno saying why.
  bool FlushIfFull() { return buffer_.size() < kFlushSize || Flush(); }
  bool Flush() {
    const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) == buffer_.size();
    buffer_.clear();
    return written;
  }
  // The stream's own buffer and the close can fail too (a full disk shows
  // only there for a short output).
  bool Close() { return Flush() && std::fflush(stdout) == 0 && std::fclose(stdout) == 0; }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  std::string buffer_;
};

int Usage(const std::string& problem) {
  std::fprintf(stderr, "vexo-cli: %s\nTry 'vexo-cli --help'.\n", problem.c_str());
  return 2;
}

int InputOutputFailure(const char* what, int error) {
  std::fprintf(stderr, "vexo-cli: %s: %s\n", what, std::strerror(error));
  return kInputOutputFailure;
}

int WriteFailure() { return InputOutputFailure("write error", errno); }

// For the options that print a text instead of converting.
int PrintOnly(const char* text) {
  Output output;
  output.Buffer() = text;
  return output.Close() ? 0 : WriteFailure();
}

enum class Outcome { kAllAccepted, kSomeRejected, kReadFailed, kWriteFailed };

// On kReadFailed, readError holds the errno of the failed read.
Outcome ConvertStandardInput(const vexocli::ConvertOptions& options, Output& output, int& readError) {
  bool allAccepted = true;
  // A CR left from a CR LF line end would make every such line an error.
  const auto convert = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    allAccepted &= vexocli::AppendConversionLine(line, options, output.Buffer());
  };
  std::vector<char> chunk(1 << 16);
  std::string pending;
  std::size_t got;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
    std::string_view data(chunk.data(), got);
    std::size_t newline;
    while ((newline = data.find('\n')) != std::string_view::npos) {
      std::string_view line = data.substr(0, newline);
      if (!pending.empty()) {
        pending += line;
        line = pending;
      }
      convert(line);
      pending.clear();
      if (!output.FlushIfFull()) return Outcome::kWriteFailed;
      data.remove_prefix(newline + 1);
    }
    pending += data;
  }
  if (std::ferror(stdin)) {
    readError = errno;
    // The lines before stay converted; the cut-off last one is not a text.
    return Outcome::kReadFailed;
  }
  // Only a line ended by LF loses its CR: without the LF it is not a CR LF line end.
  if (!pending.empty()) allAccepted &= vexocli::AppendConversionLine(pending, options, output.Buffer());
  return allAccepted ? Outcome::kAllAccepted : Outcome::kSomeRejected;
}

// Reads the options into options and the TEXTs into texts. An exit status
// when the run ends here (--help, --version, a bad option), nothing when the
// texts are to be converted.
std::optional<int> ReadArguments(int argc, char** argv, vexocli::ConvertOptions& options,
                                 std::vector<std::string_view>& texts) {
  constexpr std::string_view kSeparatorIs = "--separator=";
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "--1" is a text to convert; options are spelled with letters.
    const bool isOption = arg == "--" || arg == "-h" ||
                          (arg.size() > 2 && arg.starts_with("--") && std::isalpha(static_cast<unsigned char>(arg[2])));
    if (optionsEnded || !isOption) {
      texts.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      return PrintOnly(kHelp);
    } else if (arg == "--version") {
      return PrintOnly("vexo-cli " VEXO_VERSION "\n");
    } else if (arg == "--bits") {
      options.bits = true;
    } else if (arg == "--separator" || arg.starts_with(kSeparatorIs)) {
      std::string_view value;
      if (arg == "--separator") {
        if (++i == argc) return Usage("--separator needs a character");
        value = argv[i];
      } else {
        value = arg.substr(kSeparatorIs.size());
      }
      if (value.size() != 1) return Usage("--separator takes exactly one byte");
      // A TAB, CR or LF would make the output's fields and lines ambiguous.
      const auto byte = static_cast<unsigned char>(value[0]);
      if (byte < 0x20 || byte == 0x7F) return Usage("--separator cannot be a control character");
      options.separator = value[0];
    } else {
      std::string problem = "unknown option ";
      vexocli::AppendEscaped(arg, problem);
      return Usage(problem);
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // The user's numeric locale gives the separator unless --separator does.
  numtext::LoadFormatSettings();
  vexocli::ConvertOptions options;
  options.separator = numtext::DecimalSeparator();
  std::vector<std::string_view> texts;
  if (const std::optional<int> status = ReadArguments(argc, argv, options, texts)) return *status;

  Output output;
  Outcome outcome = Outcome::kAllAccepted;
  int readError = 0;
  if (texts.empty()) {
    outcome = ConvertStandardInput(options, output, readError);
  } else {
    for (std::string_view text : texts) {
      if (!vexocli::AppendConversionLine(text, options, output.Buffer())) outcome = Outcome::kSomeRejected;
      if (!output.FlushIfFull()) {
        outcome = Outcome::kWriteFailed;
        break;
      }
    }
  }
  if (outcome == Outcome::kWriteFailed || !output.Close()) return WriteFailure();
  switch (outcome) {
    case Outcome::kReadFailed:
      return InputOutputFailure("standard input", readError);
    case Outcome::kSomeRejected:
      return 1;
    default:
      return 0;
  }
}
