#include "python/src/text_block.h"

namespace vexopy {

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

void TextBlock::Convert(char separator, const FormWriter& writer) {
  forms_.Reset(writer.size());
  for (Entry& entry : entries_) {
    entry.outcome = Outcome::kNothing;
    if (entry.textSize != 0) {
      entry.parsed = numtext::TryParseFloatText({texts_.data() + entry.textOffset, entry.textSize}, separator);
      entry.outcome = entry.parsed.ok() ? Outcome::kNumber : Outcome::kRejected;
    }
    if (entry.outcome == Outcome::kNumber) {
      writer.Write(entry.parsed.value, forms_);
    } else {
      writer.Skip(forms_);
    }
  }
}

}  // namespace vexopy
