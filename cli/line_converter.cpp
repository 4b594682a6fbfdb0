#include "cli/line_converter.h"

#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"

namespace vexocli {

// Control bytes would break the one-line-per-text layout (LF, CR), pass for
// the TAB that splits the fields, or reach a terminal as control sequences;
// the backslash is escaped too so that every \xNN in the output stands for a byte.
void AppendEscaped(std::string_view text, std::string& out) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\\') {
      const char escape[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
      out.append(escape, sizeof escape);
    } else {
      out += c;
    }
  }
}

namespace {

// The library's message for a rejected text, with the quoted text escaped.
// Which message applies is decided on the raw text.
void AppendErrorMessage(std::string_view text, std::string& out) {
  const std::string message = numtext::ConversionErrorMessage(text);
  const std::string_view view = message;
  if (view.size() > text.size() && view[0] == '\'' && view.substr(1, text.size()) == text) {
    out += '\'';
    AppendEscaped(text, out);
    out += view.substr(1 + text.size());
  } else {
    out += view;
  }
}

}  // namespace

bool AppendConversionLine(std::string_view text, const ConvertOptions& options, std::string& out) {
  // An empty text leaves the window's boxes alone; here it keeps the lines aligned.
  if (text.empty()) {
    out += '\n';
    return true;
  }
  numtext::Extended value;
  if (!numtext::TryParseFloatText(text, options.separator, value)) {
    out += "error\t";
    AppendErrorMessage(text, out);
    out += '\n';
    return false;
  }
  if (options.bits) {
    char hex[numtext::kHexTextLength];
    numtext::FormatHex(value, hex);
    out.append(hex, sizeof hex);
    out += '\t';
  }
  char general[64];
  const std::size_t length = numtext::FormatGeneral(value, options.separator, general);
  out.append(general, length);
  out += '\t';
  out += numtext::PlainNumberText(value, options.separator).view();
  out += '\n';
  return true;
}

}  // namespace vexocli
