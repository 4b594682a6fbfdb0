#pragma once
// One input text to one output line, as the window's top box would show it.
#include <string>
#include <string_view>

namespace vexocli {

struct ConvertOptions {
  char separator = '.';
  bool bits = false;
};

// Appends text with the bytes 0x00-0x1F, 0x7F and the backslash written as
// \xNN (two upper-case hex digits): "a\tb\\" -> "a\x09b\x5C".
void AppendEscaped(std::string_view text, std::string& out);

// Appends the output line for text, with its "\n", to out; false when the
// text was rejected. In the message of a rejected text, the text is written
// as AppendEscaped writes it, so the line holds no control byte but its TAB.
bool AppendConversionLine(std::string_view text, const ConvertOptions& options, std::string& out);

}  // namespace vexocli
