#pragma once
// One input text to one output line, as the window's top box would show it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/byte_buffer.h"
#include "cli/input_notation.h"
#include "numtext/byte_layout.h"
#include "numtext/extended.h"

namespace vexocli {

struct ConvertOptions {
  char separator = '.';
  InputNotation notation = InputNotation::kDecimal;
  // Set: standard input is raw records in this layout instead of lines.
  std::optional<numtext::ByteLayout> records;
  // The optional fields; a number's line holds, in this order: the bits, the
  // general form, the plain form, the hex float, the exact value.
  bool bits = false;
  bool hexFloat = false;
  bool exact = false;
};

// Writes text with each byte that could break a line, a field or a terminal,
// or make the line read otherwise than it is stored, as \xNN (two upper-case
// hex digits): the backslash, the control bytes 0x00-0x1F and 0x7F, and the
// UTF-8 bytes of every character of Unicode's categories Cc (the C1 controls
// U+0080-U+009F), Cf (format characters: the bidirectional controls, the
// zero-width ones, the soft hyphen, the tags ...), Zl and Zp (U+2028,
// U+2029), as of Unicode 15.0. Other bytes, malformed UTF-8 included, pass.
//   "a\tb\\"           -> "a\x09b\x5C"
//   "\u202E1.5x"       -> "\xE2\x80\xAE1.5x"
// out must hold kEscapeGrowth * text.size() bytes; returns the end of what
// was written.
constexpr std::size_t kEscapeGrowth = 4;
char* WriteEscaped(std::string_view text, char* out) noexcept;
void AppendEscaped(std::string_view text, std::string& out);

// Appends the output line for text, read in options.notation, with its
// "\n", to out; false when the text was rejected. In the message of a
// rejected text, the text is written as WriteEscaped writes it, so the line
// holds no control byte but its TAB.
bool AppendConversionLine(std::string_view text, const ConvertOptions& options, ByteBuffer& out);

// Appends the output line of a value, with its "\n", to out. Every encoding
// has one, those that no text gives included.
void AppendNumberLine(numtext::Extended x, const ConvertOptions& options, ByteBuffer& out);

}  // namespace vexocli
