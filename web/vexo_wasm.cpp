// The C interface the page's JavaScript calls. A text comes in as UTF-8 bytes
// in a buffer the module owns; the results go out as (address, length) pairs
// in linear memory, valid until the next conversion. The module is built
// without exceptions, so only numtext's non-throwing calls are used.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
enum Field { kGeneral, kPlain, kBits, kMessage, kFieldCount };

Span g_results[kFieldCount];
char* g_text = nullptr;
std::size_t g_textCapacity = 0;
char g_general[numtext::kMaxGeneralTextLength];
char g_bits[numtext::kHexTextLength];
char g_plain[numtext::kMaxPlainTextLength];
std::string g_message;

Span SpanOf(const char* data, std::size_t length) {
  return {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)), static_cast<std::uint32_t>(length)};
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
// message (no full stop added) as the table's message.
__attribute__((export_name("vexo_convert"))) int VexoConvert(std::uint32_t size, std::uint32_t separator) {
  const std::string_view text(g_text, size);
  const char point = static_cast<char>(separator);
  const numtext::ParseResult parsed = numtext::TryParseFloatText(text, point);
  if (!parsed.ok()) {
    g_message = numtext::ConversionErrorMessage(text);
    g_results[kMessage] = SpanOf(g_message.data(), g_message.size());
    return 0;
  }
  const numtext::Extended value = parsed.value;
  g_results[kGeneral] = SpanOf(g_general, numtext::FormatGeneral(value, point, g_general));
  g_results[kPlain] = SpanOf(g_plain, numtext::FormatPlain(value, point, g_plain));
  g_results[kBits] = SpanOf(g_bits, numtext::FormatHex(value, g_bits));
  return 1;
}

// The result table: general form, plain form, bits, message.
__attribute__((export_name("vexo_results"))) const Span* VexoResults() { return g_results; }

}  // extern "C"
