#pragma once
// One input text to one output line, as the window's top box would show it.
#include <string>
#include <string_view>

namespace vexocli {

struct ConvertOptions {
  char separator = '.';
  bool bits = false;
};

// Appends the output line for text, with its "\n", to out; false when the
// text was rejected.
bool AppendConversionLine(std::string_view text, const ConvertOptions& options, std::string& out);

}  // namespace vexocli
