/*
 * Converts extended values to and from byte records, and records to and from hex text. Both
 * directions go through one ten-byte little-endian form, which is reversed for be10 and followed
 * by padding in the longer layouts. The text functions build on the record functions, so the byte
 * order is decided in ReadRecord and WriteRecord alone.
 */
#include "numtext/byte_layout.h"

#include <cassert>
#include <cstdint>

namespace numtext {
namespace {

// Indexed by the enumerator's value, so the order must match ByteLayout; the assertion below
// checks only the count.
constexpr std::string_view kNames[] = {"le10", "be10", "le12", "le16"};
static_assert(std::size(kNames) == std::size(kByteLayouts));

// The ten bytes in the x87's order, whatever the processor's: the
// significand low byte first, then the sign and exponent low byte first.
void ToLittleTen(Extended x, std::byte* out) noexcept {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::byte>(x.significand >> (8 * i));
  out[8] = static_cast<std::byte>(x.signExponent);
  out[9] = static_cast<std::byte>(x.signExponent >> 8);
}

Extended FromLittleTen(const std::byte* in) noexcept {
  std::uint64_t significand = 0;
  // Runs from the highest byte down, so in[0] ends up in the lowest eight bits.
  for (int i = 7; i >= 0; --i) significand = significand << 8 | std::to_integer<std::uint64_t>(in[i]);
  const auto signExponent = static_cast<std::uint16_t>(std::to_integer<unsigned>(in[8]) |
                                                       std::to_integer<unsigned>(in[9]) << 8);
  return {significand, signExponent};
}

int HexDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  // Setting bit 20h folds "A" (41h) onto "a" (61h); no character other than a letter lands in a..f
  // this way.
  const char lower = static_cast<char>(c | 0x20);
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view ByteLayoutName(ByteLayout layout) noexcept { return kNames[static_cast<std::size_t>(layout)]; }

std::optional<ByteLayout> ByteLayoutNamed(std::string_view name) noexcept {
  for (ByteLayout layout : kByteLayouts) {
    if (ByteLayoutName(layout) == name) return layout;
  }
  return std::nullopt;
}

// Only the first ten bytes are read, so padding may hold anything.
Extended ReadRecord(std::span<const std::byte> record, ByteLayout layout) noexcept {
  assert(record.size() >= RecordSize(layout));
  if (layout != ByteLayout::kBe10) return FromLittleTen(record.data());
  std::byte reversed[10];
  for (int i = 0; i < 10; ++i) reversed[i] = record[9 - i];
  return FromLittleTen(reversed);
}

std::size_t WriteRecord(Extended x, ByteLayout layout, std::span<std::byte> record) noexcept {
  const std::size_t size = RecordSize(layout);
  assert(record.size() >= size);
  std::byte ten[10];
  ToLittleTen(x, ten);
  for (int i = 0; i < 10; ++i) record[i] = ten[layout == ByteLayout::kBe10 ? 9 - i : i];
  // Padding is zeroed, so equal values give identical records.
  for (std::size_t i = 10; i < size; ++i) record[i] = std::byte{0};
  return size;
}

// Writes two digits a byte with blanks between, 29 characters for a ten-byte record, and no
// terminating null.
std::size_t FormatByteDump(Extended x, ByteLayout layout, char* out) noexcept {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::byte record[kMaxRecordSize];
  const std::size_t size = WriteRecord(x, layout, record);
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = std::to_integer<unsigned>(record[i]);
    if (i != 0) *out++ = ' ';
    *out++ = kHex[byte >> 4];
    *out++ = kHex[byte & 0xF];
  }
  return ByteDumpLength(layout);
}

// Groups of hex digits, each with an optional "0x", parted by blanks and at
// most one comma; blanks around the whole. A comma needs a group on both
// sides, so "35,,46" and ",35" are refused.
std::optional<Extended> TryParseByteDump(std::string_view text, ByteLayout layout) noexcept {
  const std::size_t size = RecordSize(layout);
  std::byte record[kMaxRecordSize];
  std::size_t count = 0;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < text.size()) {
    if (text.size() - i >= 2 && text[i] == '0' && (text[i + 1] | 0x20) == 'x') i += 2;
    const std::size_t first = i;
    while (i < text.size() && HexDigitValue(text[i]) >= 0) ++i;
    const std::size_t digits = i - first;
    // An empty group also catches a stray character, a doubled comma or a bare "0x". The last test
    // keeps the writes below inside record; count never exceeds size, so the subtraction cannot
    // wrap.
    if (digits == 0 || digits % 2 != 0 || digits / 2 > size - count) return std::nullopt;
    for (std::size_t d = first; d < i; d += 2) {
      record[count++] = static_cast<std::byte>(HexDigitValue(text[d]) << 4 | HexDigitValue(text[d + 1]));
    }
    skipBlanks();
    if (i < text.size() && text[i] == ',') {
      ++i;
      skipBlanks();
      if (i == text.size()) return std::nullopt;
    }
  }
  // A short dump, or an empty text with count 0, is refused here. Padded layouts need their
  // padding bytes typed too.
  if (count != size) return std::nullopt;
  return ReadRecord(std::span<const std::byte>(record, size), layout);
}

}  // namespace numtext
