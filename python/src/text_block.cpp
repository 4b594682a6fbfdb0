#include "python/src/text_block.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "numtext/numtext.h"

namespace vexopy {

namespace {

constexpr std::size_t kMaxFormsLength = numtext::kHexTextLength + numtext::kMaxGeneralAndPlainTextLength;

}  // namespace

void TextBlock::Clear() noexcept {
  entries_.clear();
  texts_.clear();
}

void TextBlock::AddText(std::string_view bytes, Origin origin) {
  entries_.push_back({.textOffset = texts_.size(), .textSize = bytes.size(), .origin = origin});
  texts_.append(bytes);
}

char* TextBlock::AddTextInPlace(std::size_t size, Origin origin) {
  const std::size_t offset = texts_.size();
  entries_.push_back({.textOffset = offset, .textSize = size, .origin = origin});
  texts_.resize(offset + size);
  return texts_.data() + offset;
}

std::string_view TextBlock::Text(std::size_t i) const noexcept {
  return {texts_.data() + entries_[i].textOffset, entries_[i].textSize};
}

std::string_view TextBlock::Bits(std::size_t i) const noexcept {
  assert(entries_[i].outcome == Outcome::kNumber);
  return {forms_.data() + entries_[i].formsOffset, numtext::kHexTextLength};
}

std::string_view TextBlock::General(std::size_t i) const noexcept {
  assert(entries_[i].outcome == Outcome::kNumber);
  return {forms_.data() + entries_[i].formsOffset + numtext::kHexTextLength, entries_[i].generalSize};
}

std::string_view TextBlock::Plain(std::size_t i) const noexcept {
  if (entries_[i].plainIsGeneral) return General(i);
  const Entry& entry = entries_[i];
  // After the general form and the byte between the two.
  return {forms_.data() + entry.formsOffset + numtext::kHexTextLength + entry.generalSize + 1, entry.plainSize};
}

void TextBlock::Convert(char separator) {
  std::size_t used = 0;
  for (Entry& entry : entries_) {
    entry.outcome = Outcome::kNothing;
    if (entry.textSize == 0) continue;
    const std::string_view text(texts_.data() + entry.textOffset, entry.textSize);
    const numtext::ParseResult parsed = numtext::TryParseFloatText(text, separator);
    if (!parsed.ok()) {
      entry.outcome = Outcome::kRejected;
      continue;
    }
    // The writers need room for their longest text, whatever they write.
    if (forms_.size() - used < kMaxFormsLength) forms_.resize(std::max(2 * forms_.size(), used + kMaxFormsLength));
    char* const bits = forms_.data() + used;
    numtext::FormatHex(parsed.value, bits);
    char* const general = bits + numtext::kHexTextLength;
    const numtext::GeneralAndPlainLengths lengths = numtext::FormatGeneralAndPlain(parsed.value, separator, ' ', general);
    const char* const plain = general + lengths.general + 1;

    entry.outcome = Outcome::kNumber;
    entry.formsOffset = used;
    entry.generalSize = static_cast<unsigned char>(lengths.general);
    entry.plainSize = lengths.plain;
    entry.plainIsGeneral = lengths.plain == lengths.general && std::memcmp(plain, general, lengths.general) == 0;
    used += numtext::kHexTextLength + lengths.general + 1 + (entry.plainIsGeneral ? 0 : lengths.plain);
  }
}

}  // namespace vexopy
