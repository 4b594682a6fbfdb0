/*
 * Adapts the library's functions to the signatures that callers use through nt::. Names that
 * already fit are passed on by using declarations; the others are thin inline wrappers that turn a
 * bool into an error code, or a returned text into bytes in the caller's buffer and a length.
 * Nothing here keeps state.
 */
#pragma once
// numtext 2.0's names over the 1.x library, until 2.0 is merged: the module
// is written against nt::, which then becomes numtext itself.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "numtext/numtext.h"

namespace vexopy::compat {

using numtext::Extended;
using numtext::FormatGeneral;
using numtext::kHexTextLength;
using numtext::kMaxGeneralTextLength;

// kNone has to stay the zero value, so that a value-initialized ParseResult counts as ok.
enum class ParseError : unsigned char { kNone, kNoDigits, kUnexpectedCharacter, kExponentOutOfRange, kOverflow };

inline const char* ParseErrorName(ParseError error) noexcept {
  switch (error) {
    case ParseError::kNone: return "none";
    case ParseError::kNoDigits: return "no digits";
    case ParseError::kUnexpectedCharacter: return "unexpected character";
    case ParseError::kExponentOutOfRange: return "exponent out of range";
    case ParseError::kOverflow: return "overflow";
  }
  return "";
}

// Check ok() before using value.
struct ParseResult {
  Extended value;
  ParseError error;
  constexpr bool ok() const noexcept { return error == ParseError::kNone; }
};

// The library's bool gives no reason, so a failure of whatever cause is reported as
// kUnexpectedCharacter.
inline ParseResult TryParseFloatText(std::string_view text, char separator) noexcept {
  ParseResult result{};
  result.error = numtext::TryParseFloatText(text, separator, result.value) ? ParseError::kNone
                                                                            : ParseError::kUnexpectedCharacter;
  return result;
}

constexpr std::size_t kMaxPlainTextLength = 5000;

// out needs room for the whole text, which is copied because the library's object ends with this
// call. No terminator is added.
inline std::size_t FormatPlain(Extended x, char separator, char* out) noexcept {
  const numtext::PlainText text = numtext::PlainNumberText(x, separator);
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

inline std::size_t FormatHex(Extended x, char* out) noexcept {
  numtext::FormatHex(x, out);
  return kHexTextLength;
}

struct ConversionErrorParts {
  std::string_view before;
  std::string_view quoted;
  std::string_view after;
  bool quotesText;
};

// The limit counts characters, not bytes. quoted points into text, so the parts must not outlive
// it; for 1.5x the three join to '1.5x' is not a valid floating point value.
inline ConversionErrorParts ConversionErrorMessageParts(std::string_view text) noexcept {
  if (numtext::CharacterCount(text) > numtext::kMaxQuotedTextLength)
    return {"Format result longer than 4096 characters", {}, {}, false};
  return {"'", text, "' is not a valid floating point value", true};
}

}  // namespace vexopy::compat

namespace nt = vexopy::compat;
