#include "cli/line_converter.h"

#include <algorithm>

#include "numtext/exact_text.h"
#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "numtext/hex_float.h"
#include "numtext/plain_text.h"

namespace vexocli {
namespace {

// The characters of Unicode 15.0's categories Cc (beyond ASCII), Cf, Zl and
// Zp. Each of them either shows no glyph of its own (and so hides where it
// stands), reorders or reshapes the text around it, breaks the line, or acts
// on a terminal; none belongs in a number, so escaping them costs a reader
// nothing.
struct CodePointRange {
  char32_t first;
  char32_t last;
};
constexpr CodePointRange kHiddenCharacters[] = {
    {0x0080, 0x009F},    // C1 controls: some terminals act on them
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic number signs, drawn across the digits after them
    {0x061C, 0x061C},    // ARABIC LETTER MARK
    {0x06DD, 0x06DD},    // ARABIC END OF AYAH, drawn around the digits after it
    {0x070F, 0x070F},    // SYRIAC ABBREVIATION MARK
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // ARABIC DISPUTED END OF AYAH
    {0x180E, 0x180E},    // MONGOLIAN VOWEL SEPARATOR
    {0x200B, 0x200F},    // zero width space, non-joiner, joiner; LRM, RLM
    {0x2028, 0x202E},    // line and paragraph separators; LRE, RLE, PDF, LRO, RLO
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // LRI, RLI, FSI, PDI; deprecated format characters
    {0xFEFF, 0xFEFF},    // zero width no-break space (byte order mark)
    {0xFFF9, 0xFFFB},    // interlinear annotation controls
    {0x110BD, 0x110BD},  // KAITHI NUMBER SIGN
    {0x110CD, 0x110CD},  // KAITHI NUMBER SIGN ABOVE
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol beam, tie, slur and phrase controls
    {0xE0001, 0xE0001},  // LANGUAGE TAG
    {0xE0020, 0xE007F},  // tags: invisible, they can carry a whole hidden text
};

bool IsHidden(char32_t c) noexcept {
  for (const CodePointRange& range : kHiddenCharacters) {
    if (c < range.first) return false;
    if (c <= range.last) return true;
  }
  return false;
}

// The length of the UTF-8 sequence at text[0] when it is well formed (no
// overlong form, no surrogate) and encodes a hidden character; 0 otherwise.
std::size_t HiddenSequenceLength(std::string_view text) noexcept {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length;
  char32_t c;
  char32_t smallest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return IsHidden(c) ? length : 0;
}

char* WriteByteEscape(unsigned char byte, char* out) noexcept {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  out[0] = '\\';
  out[1] = 'x';
  out[2] = kHexDigits[byte >> 4];
  out[3] = kHexDigits[byte & 0xF];
  return out + 4;
}

}  // namespace

// Control bytes would break the one-line-per-text layout (LF, CR), pass for
// the TAB that splits the fields, or reach a terminal as control sequences;
// the hidden characters would reorder or hide the rest of the message around
// them; the backslash is escaped too so that every \xNN in the output stands
// for a byte.
char* WriteEscaped(std::string_view text, char* out) noexcept {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '\\') {
      out = WriteByteEscape(byte, out);
      ++i;
    } else if (const std::size_t hidden = byte >= 0x80 ? HiddenSequenceLength(text.substr(i)) : 0) {
      for (const std::size_t end = i + hidden; i < end; ++i) {
        out = WriteByteEscape(static_cast<unsigned char>(text[i]), out);
      }
    } else {
      *out++ = text[i++];
    }
  }
  return out;
}

void AppendEscaped(std::string_view text, std::string& out) {
  const std::size_t size = out.size();
  out.resize(size + kEscapeGrowth * text.size());
  out.resize(static_cast<std::size_t>(WriteEscaped(text, out.data() + size) - out.data()));
}

namespace {

// The longest line of a number: the bits, the four forms, their TABs and the LF.
constexpr std::size_t kMaxNumberLineLength = numtext::kHexTextLength + 1 + numtext::kMaxGeneralAndPlainTextLength +
                                             1 + numtext::kMaxHexFloatTextLength + 1 +
                                             numtext::kMaxExactTextLength + 1;

// The error line of a rejected text: the message with the quoted text escaped.
void AppendErrorLine(const TextReading& reading, ByteBuffer& out) {
  constexpr std::string_view kError = "error\t";
  char* const start = out.Room(kError.size() + reading.before.size() + kEscapeGrowth * reading.quoted.size() +
                               reading.after.size() + 1);
  char* o = start;
  for (const std::string_view piece : {kError, reading.before}) o = std::copy(piece.begin(), piece.end(), o);
  o = WriteEscaped(reading.quoted, o);
  o = std::copy(reading.after.begin(), reading.after.end(), o);
  *o++ = '\n';
  out.Advance(static_cast<std::size_t>(o - start));
}

}  // namespace

void AppendNumberLine(numtext::Extended x, const ConvertOptions& options, ByteBuffer& out) {
  // Each form is written in place, into room for its longest text.
  char* const start = out.Room(kMaxNumberLineLength);
  char* o = start;
  if (options.bits) {
    o += numtext::FormatHex(x, o);
    *o++ = '\t';
  }
  const numtext::GeneralAndPlainLengths lengths = numtext::FormatGeneralAndPlain(x, options.separator, '\t', o);
  o += lengths.general + 1 + lengths.plain;
  if (options.hexFloat) {
    *o++ = '\t';
    o += numtext::FormatHexFloat(x, o);
  }
  if (options.exact) {
    *o++ = '\t';
    o += numtext::FormatExact(x, options.separator, o);
  }
  *o++ = '\n';
  out.Advance(static_cast<std::size_t>(o - start));
}

bool AppendConversionLine(std::string_view text, const ConvertOptions& options, ByteBuffer& out) {
  // An empty text leaves the window's boxes alone; here it keeps the lines aligned.
  if (text.empty()) {
    out.Append("\n");
    return true;
  }
  const TextReading reading = ReadText(text, options.notation, options.separator);
  if (!reading.ok) {
    AppendErrorLine(reading, out);
    return false;
  }
  AppendNumberLine(reading.value, options, out);
  return true;
}

}  // namespace vexocli
