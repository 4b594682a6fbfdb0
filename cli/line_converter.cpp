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
  const numtext::ConversionErrorParts parts = numtext::ConversionErrorMessageParts(text);
  out += parts.before;
  AppendEscaped(parts.quoted, out);
  out += parts.after;
}

}  // namespace

bool AppendConversionLine(std::string_view text, const ConvertOptions& options, std::string& out) {
  // An empty text leaves the window's boxes alone; here it keeps the lines aligned.
  if (text.empty()) {
    out += '\n';
    return true;
  }
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, options.separator);
  if (!parsed.ok()) {
    out += "error\t";
    AppendErrorMessage(text, out);
    out += '\n';
    return false;
  }
  if (options.bits) {
    char hex[numtext::kHexTextLength];
    out.append(hex, numtext::FormatHex(parsed.value, hex));
    out += '\t';
  }
  char general[numtext::kMaxGeneralTextLength];
  out.append(general, numtext::FormatGeneral(parsed.value, options.separator, general));
  out += '\t';
  out += numtext::FloatToPlainText(parsed.value, options.separator).view();
  out += '\n';
  return true;
}

}  // namespace vexocli
