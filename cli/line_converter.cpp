#include "cli/line_converter.h"

#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"

namespace vexocli {
namespace {

void AppendHex(std::uint64_t value, int digits, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

bool AppendConversionLine(std::string_view text, const ConvertOptions& options, std::string& out) {
  // An empty text leaves the window's boxes alone; here it keeps the lines aligned.
  if (text.empty()) {
    out += '\n';
    return true;
  }
  long double value;
  if (!numtext::TryParseFloatText(text, options.separator, value)) {
    out += "error\t";
    out += numtext::ConversionErrorMessage(text);
    out += '\n';
    return false;
  }
  if (options.bits) {
    const numtext::ExtendedBits bits = numtext::ToBits(value);
    AppendHex(bits.signExponent, 4, out);
    AppendHex(bits.significand, 16, out);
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
