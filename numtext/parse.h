#pragma once
// The parse of typed text: blanks (0x20 only), an optional sign, digits with an
// optional decimal separator, an optional exponent, blanks.
#include <string>
#include <string_view>

namespace numtext {

// Longest rejected text, in characters, whose message still fits in 4096
// characters.
constexpr std::size_t kMaxQuotedTextLength = 4058;

// Texts are UTF-8, as the window hands them over: a character counts once
// however many bytes it takes (bytes 80h..BFh continue a character).
std::size_t CharacterCount(std::string_view text) noexcept;

// The value of text, or EConvertError with the message
// "'<text>' is not a valid floating point value" (or "Format result longer
// than 4096 characters" for a rejected text of more than 4058 characters).
// The result is finite and may be negative zero or a denormal. The caller's
// control word and exception flags are left exactly as they were found.
long double ParseFloatText(std::string_view text, char separator);
// With the current decimal separator.
long double ParseFloatText(std::string_view text);

// The same without an exception: false where ParseFloatText would raise.
bool TryParseFloatText(std::string_view text, char separator, long double& value) noexcept;

// The message ParseFloatText carries for a rejected text.
std::string ConversionErrorMessage(std::string_view text);

}  // namespace numtext
