#include "conversion_error.h"

#include "numtext/parse.h"

namespace numtext {
namespace detail {

std::size_t CharacterCount(std::string_view text) noexcept {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace detail

ConversionErrorParts ConversionErrorMessageParts(std::string_view text) noexcept {
  using detail::kMaxQuotedTextLength;
  // Counting characters costs a pass over the text; fewer bytes than the
  // limit are fewer characters too.
  if (text.size() > kMaxQuotedTextLength && detail::CharacterCount(text) > kMaxQuotedTextLength)
    return {detail::kTooLongMessage, {}, {}, false};
  return {detail::kOpeningQuote, text, detail::kAfterQuotedText, true};
}

std::string ConversionErrorMessage(std::string_view text) {
  const ConversionErrorParts parts = ConversionErrorMessageParts(text);
  std::string message;
  message.reserve(parts.before.size() + parts.quoted.size() + parts.after.size());
  message.append(parts.before).append(parts.quoted).append(parts.after);
  return message;
}

}  // namespace numtext
