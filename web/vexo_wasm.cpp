// The C interface the page's JavaScript calls. A text comes in as UTF-8 bytes
// in a buffer the module owns; the results go out as (address, length) pairs
// in linear memory, valid until the next conversion. The module is built
// without exceptions, so only numtext's non-throwing calls are used.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numtext/exact_text.h"
#include "numtext/extended.h"
#include "numtext/general_text.h"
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
  kFieldCount
};

Span g_results[kFieldCount];
char* g_text = nullptr;
std::size_t g_textCapacity = 0;
// The general form, a byte, then the plain form.
char g_forms[numtext::kMaxGeneralAndPlainTextLength];
char g_bits[numtext::kHexTextLength];
std::string g_message;

// The last number converted and its separator, for vexo_exact.
numtext::Extended g_value{};
char g_separator = '.';
// The value's exact text and its neighbours': static, as the longest is
// 16,448 bytes, and each conversion would otherwise allocate three of them.
char g_exact[3][numtext::kMaxExactTextLength];
char g_neighbourBits[2][numtext::kHexTextLength];

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

Span SpanOf(const char* data, std::size_t length) {
  return {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)), static_cast<std::uint32_t>(length)};
}

// The neighbours in the encoding's own integer steps: the significand counts
// through its 2^63 values at each exponent and then carries into the field.
// Zero and the denormals share field 0 and the step of the smallest normal
// (2^-16445), so the count runs on from the largest denormal into field 1;
// the largest finite value steps up into infinity, {2^63, 32767}. x is what
// the parse gives: zero, a denormal or a normal with its leading bit set.

// The same sign, one step further from zero.
numtext::Extended StepAwayFromZero(numtext::Extended x) {
  unsigned field = x.exponentField();
  std::uint64_t significand = x.significand + 1;
  if (field == 0) {
    // Field 0 with the leading bit set would be a pseudo-denormal; the
    // value 2^-16382 is written with field 1.
    if (significand == kLeadingBit) field = 1;
  } else if (significand == 0) {
    significand = kLeadingBit;
    ++field;
  }
  return numtext::Extended::FromParts(x.negative(), field, significand);
}

// The same sign, one step nearer zero; x is not zero. The smallest denormal
// steps to the zero of its own sign.
numtext::Extended StepTowardZero(numtext::Extended x) {
  unsigned field = x.exponentField();
  std::uint64_t significand = x.significand;
  if (field != 0 && significand == kLeadingBit) {
    --field;
    significand = field == 0 ? kLeadingBit - 1 : ~std::uint64_t{0};
  } else {
    --significand;
  }
  return numtext::Extended::FromParts(x.negative(), field, significand);
}

bool IsZero(numtext::Extended x) { return numtext::Classify(x) == numtext::ExtendedClass::kZero; }

// Either zero's neighbours are the smallest denormals of both signs.
numtext::Extended NextBelow(numtext::Extended x) {
  if (IsZero(x)) return numtext::Extended::FromParts(true, 0, 1);
  return x.negative() ? StepAwayFromZero(x) : StepTowardZero(x);
}

numtext::Extended NextAbove(numtext::Extended x) {
  if (IsZero(x)) return numtext::Extended::FromParts(false, 0, 1);
  return x.negative() ? StepTowardZero(x) : StepAwayFromZero(x);
}

// Pseudo-denormals count as denormals for Classify; the parse never gives one.
[[maybe_unused]] bool IsParsedValue(numtext::Extended x) {
  switch (numtext::Classify(x)) {
    case numtext::ExtendedClass::kZero:
    case numtext::ExtendedClass::kNormal:
      return true;
    case numtext::ExtendedClass::kDenormal:
      return (x.significand & kLeadingBit) == 0;
    default:
      return false;
  }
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
    g_results[kMessage] = SpanOf(g_message.data(), g_message.size());
    g_results[kQuoted] = SpanOf(g_message.data() + parts.before.size(), parts.quoted.size());
    return 0;
  }
  const numtext::Extended value = parsed.value;
  g_value = value;
  g_separator = point;
  const numtext::GeneralAndPlainLengths lengths = numtext::FormatGeneralAndPlain(value, point, '\t', g_forms);
  g_results[kGeneral] = SpanOf(g_forms, lengths.general);
  g_results[kPlain] = SpanOf(g_forms + lengths.general + 1, lengths.plain);
  g_results[kBits] = SpanOf(g_bits, numtext::FormatHex(value, g_bits));
  return 1;
}

// The exact value alone, for a caller that shows no neighbours: the corpus
// check runs it on a million texts.
__attribute__((export_name("vexo_exact_value"))) void VexoExactValue() {
  assert(IsParsedValue(g_value));
  g_results[kExact] = SpanOf(g_exact[0], numtext::FormatExact(g_value, g_separator, g_exact[0]));
}

// For the last number converted: its exact value, the neighbours' exact
// values (or how the general form writes infinity) and their 20 hex digits,
// with the same separator. A separate call, as only the page shows them.
__attribute__((export_name("vexo_exact"))) void VexoExact() {
  VexoExactValue();
  const numtext::Extended neighbours[2] = {NextBelow(g_value), NextAbove(g_value)};
  for (int i = 0; i < 2; ++i) {
    g_results[kBelow + i] = SpanOf(g_exact[1 + i], numtext::FormatExact(neighbours[i], g_separator, g_exact[1 + i]));
    numtext::FormatHex(neighbours[i], g_neighbourBits[i]);
    g_results[kBelowBits + i] = SpanOf(g_neighbourBits[i], numtext::kHexTextLength);
  }
}

// The result table, in the order of Field.
__attribute__((export_name("vexo_results"))) const Span* VexoResults() { return g_results; }

}  // extern "C"
