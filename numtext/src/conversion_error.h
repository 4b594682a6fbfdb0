#pragma once
// The parts of the message of a rejected text, and the limit that chooses
// between its two shapes.
#include <cstddef>
#include <string_view>

namespace numtext::detail {

inline constexpr std::string_view kOpeningQuote = "'";
inline constexpr std::string_view kAfterQuotedText = "' is not a valid floating point value";
inline constexpr std::string_view kTooLongMessage = "Format result longer than 4096 characters";

// The longest message, in characters, that quotes the text.
inline constexpr std::size_t kMaxMessageLength = 4096;
// The longest text, in characters, whose message is quoted: 4058.
inline constexpr std::size_t kMaxQuotedTextLength =
    kMaxMessageLength - kOpeningQuote.size() - kAfterQuotedText.size();
static_assert(kMaxQuotedTextLength == 4058);

// Texts are UTF-8: a character counts once however many bytes it takes
// (bytes 80h..BFh continue a character).
std::size_t CharacterCount(std::string_view text) noexcept;

}  // namespace numtext::detail
