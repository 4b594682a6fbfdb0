#include "cli/line_converter.h"

#include "numtext/exceptions.h"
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
  const std::size_t lineStart = out.size();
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
  std::string plain;
  try {
    plain = numtext::ExpandGeneralText(std::string_view(general, length), options.separator);
  } catch (const numtext::EConvertError& error) {
    // A separator the expansion reads as part of the exponent ("E" itself)
    // can leave it no integer: the window reports that message too.
    out.erase(lineStart);
    out += "error\t";
    out += error.Message();
    out += '\n';
    return false;
  }
  out.append(general, length);
  out += '\t';
  out += plain;
  out += '\n';
  return true;
}

}  // namespace vexocli
