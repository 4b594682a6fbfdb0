#pragma once
// The 80 bits as bytes, in the layouts that files and memory use, and as the
// hex bytes a hex viewer or a debugger shows. The layout is always named by
// the caller; nothing here guesses a byte order.
//   1.5 as kLe10: 00 00 00 00 00 00 00 C0 FF 3F   (as the x87 stores it)
//   1.5 as kBe10: 3F FF C0 00 00 00 00 00 00 00   (as AIFF stores it)
//   1.5 as kLe16: the kLe10 bytes, then 00 00 00 00 00 00
//
// Failures: none of these throws or allocates. TryParseByteDump names no
// reason: a dump is either exactly one record's bytes or nothing.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/numtext_export.h"

namespace numtext {

// Where the ten bytes of a value lie in a record:
//   kLe10  the significand's lowest byte first, the sign and exponent last,
//          each word low byte first: the x87's own order in memory
//   kBe10  the same ten bytes in the reverse order: sign and exponent first
//   kLe12  kLe10 and two bytes of padding: long double on 32-bit x86
//   kLe16  kLe10 and six bytes of padding: long double on x86-64, NumPy's
//          longdouble there
// Padding is ignored when reading and written as zeros.
enum class ByteLayout : unsigned char { kLe10, kBe10, kLe12, kLe16 };

inline constexpr ByteLayout kByteLayouts[] = {ByteLayout::kLe10, ByteLayout::kBe10, ByteLayout::kLe12,
                                              ByteLayout::kLe16};

constexpr std::size_t RecordSize(ByteLayout layout) noexcept {
  switch (layout) {
    case ByteLayout::kLe12:
      return 12;
    case ByteLayout::kLe16:
      return 16;
    default:
      return 10;
  }
}
inline constexpr std::size_t kMaxRecordSize = 16;

// "le10", "be10", "le12", "le16": the names a caller writes at a call or on a
// command line, and back; nothing for any other name (case counts).
NUMTEXT_API std::string_view ByteLayoutName(ByteLayout layout) noexcept;
NUMTEXT_API std::optional<ByteLayout> ByteLayoutNamed(std::string_view name) noexcept;

// The value in the first RecordSize(layout) bytes of record, which must hold
// at least that many. Every encoding is taken as it stands.
NUMTEXT_API Extended ReadRecord(std::span<const std::byte> record, ByteLayout layout) noexcept;

// Writes the RecordSize(layout) bytes of x to the start of record, which
// must hold at least that many; returns RecordSize(layout).
NUMTEXT_API std::size_t WriteRecord(Extended x, ByteLayout layout, std::span<std::byte> record) noexcept;

// A record's bytes as two upper-case hex digits each, one blank between:
//   1.5, kLe10 -> "00 00 00 00 00 00 00 C0 FF 3F"
// out must hold ByteDumpLength(layout) bytes; returns that length.
constexpr std::size_t ByteDumpLength(ByteLayout layout) noexcept { return 3 * RecordSize(layout) - 1; }
inline constexpr std::size_t kMaxByteDumpLength = 3 * kMaxRecordSize - 1;
NUMTEXT_API std::size_t FormatByteDump(Extended x, ByteLayout layout, char* out) noexcept;

// Reads a dump of exactly RecordSize(layout) bytes, as hex viewers, debuggers
// and source code write them: groups of hex digits (either case, two a byte,
// bytes may run together, each group with or without "0x"), parted by blanks
// (spaces, tabs), a comma, or both; blanks around the whole.
//   "35 46 EB AA 26 88 A8 FB EE 3F", "3546EBAA2688A8FBEE3F",
//   "0x35, 0x46, 0xeb, ...", "3546 ebaa 2688 a8fb ee3f"
// Nothing for any other text: a byte count other than the layout's, a group
// with an odd number of digits, a stray character.
NUMTEXT_API std::optional<Extended> TryParseByteDump(std::string_view text, ByteLayout layout) noexcept;

}  // namespace numtext
