#include "cli/line_converter.h"

#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"

namespace vexocli {

bool AppendConversionLine(std::string_view text, const ConvertOptions& options, std::string& out) {
  // An empty text leaves the window's boxes alone; here it keeps the lines aligned.
  if (text.empty()) {
    out += '\n';
    return true;
  }
  numtext::Extended value;
  if (!numtext::TryParseFloatText(text, options.separator, value)) {
    out += "error\t";
    out += numtext::ConversionErrorMessage(text);
    out += '\n';
    return false;
  }
  if (options.bits) {
    out += numtext::ToHexText(value);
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
