// The C interface the page's JavaScript calls. A text comes in as UTF-8 bytes
// in a buffer the module owns; the results go out as (address, length) pairs
// and as numbers in linear memory, valid until the next conversion. The
// module is built without exceptions, so only numtext's non-throwing calls
// are used. Everything the page shows of a value (its forms, fields, kind and
// neighbours) comes from numtext here; the page only lays it out.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "numtext/byte_layout.h"
#include "numtext/exact_text.h"
#include "numtext/extended.h"
#include "numtext/general_text.h"
#include "numtext/hex_float.h"
#include "numtext/parse.h"
#include "numtext/plain_text.h"

namespace {

struct Span {
  std::uint32_t address;
  std::uint32_t length;
};

// The order of the spans in the table that vexo_results points at.
enum Field {
  kGeneral,
  kPlain,
  kBits,
  kMessage,
  kQuoted,  // the quoted text's place within the message; empty, at its end, when it quotes none
  kExact,
  kBelow,
  kAbove,
  kBelowBits,
  kAboveBits,
  kHexFloat,
  kSignificand,  // the 16 hex digits of the fields' significand
  kKindName,     // numtext's English name of the encoding kind
  kRefusal,      // why a text of bits was refused: HexFloatErrorName
  kDecimal,      // a decimal text that parses to exactly the bits read; empty for none
  kDump,         // the bits as a byte dump, from vexo_dump
  kFieldCount
};

// The order of the numbers in the table that vexo_figures points at.
enum Figure {
  kNotation,       // how vexo_read_bits read its text: Notation
  kDecimalSource,  // what kDecimal holds: DecimalSource
  kNegative,
  kExponent,
  kKind,  // numtext::EncodingKind
  kBelowKind,
  kAboveKind,
  kBelowGap,  // the step to the neighbour as a power of two (GapExponent)
  kAboveGap,
  kFigureCount
};

enum Notation { kHexDigits, kByteDump, kHexFloatText };
enum DecimalSource { kNoDecimal, kGeneralForm, kExactValue };

// No step: the neighbour is the value itself, or holds no number.
constexpr std::int32_t kNoGap = -32768;

Span g_results[kFieldCount];
std::int32_t g_figures[kFigureCount];
char* g_text = nullptr;
std::size_t g_textCapacity = 0;
// The general form, a byte, then the plain form.
char g_forms[numtext::kMaxGeneralAndPlainTextLength];
char g_bits[numtext::kHexTextLength];
std::string g_message;

// The last value converted or read and its separator, for the calls that
// describe it.
numtext::Extended g_value{};
char g_separator = '.';
// The value's exact text and its neighbours': static, as the longest is
// 16,448 bytes, and each conversion would otherwise allocate three of them.
char g_exact[3][numtext::kMaxExactTextLength];
char g_neighbourBits[2][numtext::kHexTextLength];
char g_hexFloat[numtext::kMaxHexFloatTextLength];
char g_significand[numtext::kHexTextLength];
char g_dump[numtext::kMaxByteDumpLength];

Span SpanOf(const char* data, std::size_t length) {
  return {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)), static_cast<std::uint32_t>(length)};
}

Span SpanOf(std::string_view text) { return SpanOf(text.data(), text.size()); }

std::string_view TextOf(Span span) {
  return {reinterpret_cast<const char*>(static_cast<std::uintptr_t>(span.address)), span.length};
}

// The encodings that stand for a number: zero, the denormals (pseudo-
// denormals too) and the normals.
bool HasValue(numtext::Extended x) {
  const numtext::ExtendedClass c = numtext::Classify(x);
  return c == numtext::ExtendedClass::kZero || c == numtext::ExtendedClass::kDenormal ||
         c == numtext::ExtendedClass::kNormal;
}

// The step to a neighbour: one unit in the last place of the one of the two
// nearer zero, which has the smaller exponent (zero's is that of the
// denormals); the 64-bit significand's last place is 63 below its leading
// bit. Beside infinity, which holds no number, the neighbour's own unit. No
// step where the neighbour is the value itself or holds no number.
std::int32_t GapExponent(numtext::Extended x, numtext::Extended neighbour) {
  if (neighbour == x || !HasValue(neighbour)) return kNoGap;
  const int exponent = numtext::FieldsOf(neighbour).exponent;
  return (HasValue(x) ? std::min(numtext::FieldsOf(x).exponent, exponent) : exponent) - 63;
}

bool ParsesTo(std::string_view text, char separator, numtext::Extended x) {
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, separator);
  return parsed.ok() && parsed.value == x;
}

// The value's forms, as both ways in write them.
void WriteForms(numtext::Extended value, char separator) {
  g_value = value;
  g_separator = separator;
  const numtext::GeneralAndPlainLengths lengths = numtext::FormatGeneralAndPlain(value, separator, '\t', g_forms);
  g_results[kGeneral] = SpanOf(g_forms, lengths.general);
  g_results[kPlain] = SpanOf(g_forms + lengths.general + 1, lengths.plain);
  g_results[kBits] = SpanOf(g_bits, numtext::FormatHex(value, g_bits));
}

// For a value read as bits: the decimal text a box may show for it, one
// that the parse reads back to exactly these bits. The general form where it
// does, else the exact value where it does (negative zero, most denormals);
// none for the encodings no text gives (infinity, the NaNs, the pseudo-
// denormals, the encodings the x87 refuses) and for the few values whose
// exact text the parse, which reads a limited number of digits, lands beside.
void WriteDecimal(numtext::Extended value, char separator) {
  const std::string_view general = TextOf(g_results[kGeneral]);
  DecimalSource source = kNoDecimal;
  std::string_view decimal;
  if (ParsesTo(general, separator, value)) {
    source = kGeneralForm;
    decimal = general;
  } else if (HasValue(value)) {
    const std::string_view exact(g_exact[0], numtext::FormatExact(value, separator, g_exact[0]));
    if (ParsesTo(exact, separator, value)) {
      source = kExactValue;
      decimal = exact;
    }
  }
  g_figures[kDecimalSource] = source;
  g_results[kDecimal] = SpanOf(decimal);
}

// Blanks around a pasted text are no part of it.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// A text of bits in one of the page's notations: 20 hex digits alone are
// the bits, sign and exponent first, as vexo-cli --bits writes them, in
// either order (bits copied from a program must not change with a control
// they never saw); other texts of ten bytes are a dump in the order named;
// the rest a hex float. So the order decides only how a dump is read.
numtext::HexFloatResult ReadBits(std::string_view text, numtext::ByteLayout layout, Notation& notation) {
  text = Trimmed(text);
  if (const std::optional<numtext::Extended> bits = numtext::TryParseHexText(text)) {
    notation = kHexDigits;
    return {*bits, numtext::HexFloatError::kNone};
  }
  if (const std::optional<numtext::Extended> bytes = numtext::TryParseByteDump(text, layout)) {
    notation = kByteDump;
    return {*bytes, numtext::HexFloatError::kNone};
  }
  notation = kHexFloatText;
  return numtext::TryParseHexFloatText(text);
}

}  // namespace

extern "C" {

// A buffer for a text of size bytes, kept for later calls; null when memory
// runs out.
__attribute__((export_name("vexo_text_buffer"))) char* VexoTextBuffer(std::uint32_t size) {
  if (size == 0) size = 1;  // so that an empty text has an address too
  if (size > g_textCapacity) {
    char* grown = static_cast<char*>(std::realloc(g_text, size));
    if (grown == nullptr) return nullptr;
    g_text = grown;
    g_textCapacity = size;
  }
  return g_text;
}

// Converts the first size bytes of the text buffer with the given separator
// byte. 1 for a number, with its general form, plain form and 20 hex digits
// of bits in the result table; 0 for a rejected text, with the parse's
// message (no full stop added) and the place of the text it quotes.
__attribute__((export_name("vexo_convert"))) int VexoConvert(std::uint32_t size, std::uint32_t separator) {
  const std::string_view text(g_text, size);
  const char point = static_cast<char>(separator);
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, point);
  if (!parsed.ok()) {
    // The message with the quoted text's place in it; for a text too long
    // to quote, the whole message comes before an empty quote.
    const numtext::ConversionErrorParts parts = numtext::ConversionErrorMessageParts(text);
    g_message.assign(parts.before).append(parts.quoted).append(parts.after);
    g_results[kMessage] = SpanOf(g_message);
    g_results[kQuoted] = SpanOf(g_message.data() + parts.before.size(), parts.quoted.size());
    return 0;
  }
  WriteForms(parsed.value, point);
  return 1;
}

// Reads the first size bytes of the text buffer as bits: ten hex bytes in
// the order of layout (a numtext::ByteLayout, kLe10 or kBe10), or a hex
// float. Every encoding is taken. Returns numtext::HexFloatError: 0 with the
// forms as vexo_convert gives them, how the text was read (kNotation) and a
// decimal text for the bits (kDecimal, kDecimalSource), written with the
// separator byte; otherwise the reason the text was refused, its name in
// kRefusal. A text that is no hex float and no ten bytes is a syntax error.
__attribute__((export_name("vexo_read_bits"))) int VexoReadBits(std::uint32_t size, std::uint32_t layout,
                                                                std::uint32_t separator) {
  assert(layout <= static_cast<std::uint32_t>(numtext::ByteLayout::kLe16));
  Notation notation;
  const numtext::HexFloatResult read =
      ReadBits(std::string_view(g_text, size), static_cast<numtext::ByteLayout>(layout), notation);
  g_results[kRefusal] = SpanOf(numtext::HexFloatErrorName(read.error));
  if (!read.ok()) return static_cast<int>(read.error);
  g_figures[kNotation] = notation;
  const char point = static_cast<char>(separator);
  WriteForms(read.value, point);
  WriteDecimal(read.value, point);
  return 0;
}

// The exact value alone, for a caller that shows no neighbours: the corpus
// check runs it on a million texts.
__attribute__((export_name("vexo_exact_value"))) void VexoExactValue() {
  g_results[kExact] = SpanOf(g_exact[0], numtext::FormatExact(g_value, g_separator, g_exact[0]));
}

// The hex float alone, for the corpus check as well.
__attribute__((export_name("vexo_hex_float"))) void VexoHexFloat() {
  g_results[kHexFloat] = SpanOf(g_hexFloat, numtext::FormatHexFloat(g_value, g_hexFloat));
}

// For the last value converted or read: its exact value, hex float, fields
// and encoding kind, and its neighbours one unit in the last place below and
// above, each with its exact value (or how the general form writes it), its
// 20 hex digits, its kind and the step to it. A separate call, as only the
// page shows them.
__attribute__((export_name("vexo_describe"))) void VexoDescribe() {
  VexoExactValue();
  VexoHexFloat();
  const numtext::ExtendedFields fields = numtext::FieldsOf(g_value);
  g_figures[kNegative] = fields.negative;
  g_figures[kExponent] = fields.exponent;
  g_figures[kKind] = static_cast<std::int32_t>(fields.kind);
  g_results[kKindName] = SpanOf(numtext::EncodingKindName(fields.kind));
  // The significand's 16 digits are the last of the 20 of bits holding it.
  numtext::FormatHex(numtext::Extended{fields.significand, 0}, g_significand);
  g_results[kSignificand] = SpanOf(g_significand + 4, 16);

  const numtext::Extended neighbours[2] = {numtext::NextBelow(g_value), numtext::NextAbove(g_value)};
  for (int i = 0; i < 2; ++i) {
    g_results[kBelow + i] = SpanOf(g_exact[1 + i], numtext::FormatExact(neighbours[i], g_separator, g_exact[1 + i]));
    numtext::FormatHex(neighbours[i], g_neighbourBits[i]);
    g_results[kBelowBits + i] = SpanOf(g_neighbourBits[i], numtext::kHexTextLength);
    g_figures[kBelowKind + i] = static_cast<std::int32_t>(numtext::FieldsOf(neighbours[i]).kind);
    g_figures[kBelowGap + i] = GapExponent(g_value, neighbours[i]);
  }
}

// The last value's bytes as a dump in layout (a numtext::ByteLayout), into kDump.
__attribute__((export_name("vexo_dump"))) void VexoDump(std::uint32_t layout) {
  assert(layout <= static_cast<std::uint32_t>(numtext::ByteLayout::kLe16));
  g_results[kDump] = SpanOf(g_dump, numtext::FormatByteDump(g_value, static_cast<numtext::ByteLayout>(layout), g_dump));
}

// The result table, in the order of Field, and the numbers, in that of Figure.
__attribute__((export_name("vexo_results"))) const Span* VexoResults() { return g_results; }
__attribute__((export_name("vexo_figures"))) const std::int32_t* VexoFigures() { return g_figures; }

}  // extern "C"
