// vexo-cli: the window's conversions for scripts, one text per line.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_converter.h"
#include "numtext/format_settings.h"

namespace {

constexpr const char* kUsage =
    "usage: vexo-cli [--separator C] [--bits] [TEXT ...]\n";

constexpr const char* kHelp =
    "usage: vexo-cli [--separator C] [--bits] [TEXT ...]\n"
    "\n"
    "Parses each TEXT, or each line of standard input when no TEXT is given,\n"
    "as the Vexo window's top box does, and prints one line for each:\n"
    "  the general form, a TAB, the plain form       for a number\n"
    "  error, a TAB, the conversion's message         for anything else\n"
    "An empty text gives an empty line.\n"
    "\n"
    "  --separator C  use the byte C as the decimal separator instead of the\n"
    "                 one of the user's numeric locale\n"
    "  --bits         put the value's 80 bits first, as 20 hex digits and a TAB\n"
    "                 (sign and exponent, then the significand)\n"
    "  --help         show this text\n"
    "  --             every argument after it is a TEXT (arguments such as\n"
    "                 \"--1\" or \"-5\" are TEXTs anyway)\n"
    "\n"
    "Exit status: 0 when every text was a number, 1 when any was rejected,\n"
    "2 for bad options.\n";

class Output {
 public:
  ~Output() { Flush(); }
  std::string& Buffer() { return buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushSize) Flush();
  }
  void Flush() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  std::string buffer_;
};

int Usage(const char* problem) {
  std::fprintf(stderr, "vexo-cli: %s\n%s", problem, kUsage);
  return 2;
}

bool ConvertStandardInput(const vexocli::ConvertOptions& options, Output& output) {
  bool allAccepted = true;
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
      allAccepted &= vexocli::AppendConversionLine(line, options, output.Buffer());
      pending.clear();
      output.FlushIfFull();
      data.remove_prefix(newline + 1);
    }
    pending += data;
  }
  if (!pending.empty()) allAccepted &= vexocli::AppendConversionLine(pending, options, output.Buffer());
  return allAccepted;
}

}  // namespace

int main(int argc, char** argv) {
  vexocli::ConvertOptions options;
  options.separator = numtext::DecimalSeparator();
  std::vector<std::string_view> texts;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "--1" is a text to convert; options are spelled with letters.
    const bool isOption = arg == "--" || (arg.size() > 2 && arg.substr(0, 2) == "--" &&
                                          std::isalpha(static_cast<unsigned char>(arg[2])));
    if (optionsEnded || !isOption) {
      texts.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--bits") {
      options.bits = true;
    } else if (arg == "--separator" || arg.substr(0, 12) == "--separator=") {
      std::string_view value;
      if (arg == "--separator") {
        if (++i == argc) return Usage("--separator needs a character");
        value = argv[i];
      } else {
        value = arg.substr(12);
      }
      if (value.size() != 1) return Usage("--separator takes exactly one byte");
      options.separator = value[0];
    } else {
      return Usage(("unknown option " + std::string(arg)).c_str());
    }
  }

  Output output;
  bool allAccepted = true;
  if (texts.empty()) {
    allAccepted = ConvertStandardInput(options, output);
  } else {
    for (std::string_view text : texts) {
      allAccepted &= vexocli::AppendConversionLine(text, options, output.Buffer());
      output.FlushIfFull();
    }
  }
  output.Flush();
  return allAccepted ? 0 : 1;
}
