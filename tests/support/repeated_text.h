#pragma once
// Long texts for the tests of the message limits, built from a piece.
#include <cstddef>
#include <string>
#include <string_view>

namespace vexotest {

inline std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace vexotest
