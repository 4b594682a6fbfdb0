#pragma once
// Copies of short texts in a few fixed-size moves: a variable-size memcpy
// would call the library, which costs more than the conversions around it.
#include <cstddef>
#include <cstring>

namespace numtext::detail {

// Copies length bytes, at most 32, in at most two overlapping moves.
inline void CopyShort(char* to, const char* from, std::size_t length) noexcept {
  if (length >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + length - 16, from + length - 16, 16);
  } else if (length >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + length - 4, from + length - 4, 4);
  } else if (length != 0) {
    to[0] = from[0];
    to[length / 2] = from[length / 2];
    to[length - 1] = from[length - 1];
  }
}

}  // namespace numtext::detail
