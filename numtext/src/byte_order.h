#pragma once
// Words loaded from and stored to text with the first byte lowest, whatever
// the processor's byte order: the digit tricks count bytes from the low end.
#include <bit>
#include <cstdint>
#include <cstring>

namespace numtext::detail {

constexpr std::uint64_t ByteSwap(std::uint64_t x) noexcept {
  x = ((x & 0x00FF00FF00FF00FFu) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFu);
  x = ((x & 0x0000FFFF0000FFFFu) << 16) | ((x >> 16) & 0x0000FFFF0000FFFFu);
  return (x << 32) | (x >> 32);
}

constexpr std::uint32_t ByteSwap(std::uint32_t x) noexcept {
  x = ((x & 0x00FF00FFu) << 8) | ((x >> 8) & 0x00FF00FFu);
  return (x << 16) | (x >> 16);
}

template <class Word>
constexpr Word Little(Word x) noexcept {
  if constexpr (std::endian::native == std::endian::big) return ByteSwap(x);
  return x;
}

inline std::uint64_t LoadLittle64(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return Little(word);
}

inline std::uint32_t LoadLittle32(const char* p) noexcept {
  std::uint32_t word;
  std::memcpy(&word, p, 4);
  return Little(word);
}

inline void StoreLittle64(char* p, std::uint64_t word) noexcept {
  word = Little(word);
  std::memcpy(p, &word, 8);
}

}  // namespace numtext::detail
