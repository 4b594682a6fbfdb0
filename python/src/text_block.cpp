/*
 * Gathers texts back to back in one buffer, with an entry for each, then parses them and writes
 * their forms. A block is taken, cleared, filled, and converted either in one go or in timed steps
 * that resume where the last one stopped. Handing it back keeps its buffers for the next user.
 */
#include "python/src/text_block.h"

#include <algorithm>

namespace vexopy {

namespace {

// Entries converted between two looks at the clock: a few microseconds of
// work at the least, so the clock costs nothing.
constexpr std::size_t kPart = 4096;

// The bytes a block's texts are expected to take, for the first reservation.
constexpr std::size_t kTypicalText = 24;

// Touched with the GIL held only.
std::unique_ptr<TextBlock> g_spare;

}  // namespace

// Moving out empties g_spare, so no two callers share a block. A reused one still holds its old
// texts until Clear.
std::unique_ptr<TextBlock> TextBlock::Take() {
  if (g_spare) return std::move(g_spare);
  return std::make_unique<TextBlock>();
}

// A spare already there is destroyed: one at most is kept.
void TextBlock::Keep(std::unique_ptr<TextBlock> block) noexcept { g_spare = std::move(block); }

void TextBlock::Clear(std::size_t count) {
  entries_.clear();
  texts_.clear();
  entries_.reserve(count);
  texts_.reserve(count * kTypicalText);
}

// Entries hold offsets, not pointers, because texts_ may move as it grows.
void TextBlock::AddText(std::string_view bytes, Origin origin) {
  entries_.push_back({.textOffset = texts_.size(), .textSize = bytes.size(), .origin = origin});
  texts_.insert(texts_.end(), bytes.begin(), bytes.end());
}

// The caller fills the size bytes before adding another text, which may move the buffer.
char* TextBlock::AddTextInPlace(std::size_t size, Origin origin) {
  const std::size_t offset = texts_.size();
  entries_.push_back({.textOffset = offset, .textSize = size, .origin = origin});
  texts_.resize(offset + size);
  return texts_.data() + offset;
}

std::string_view TextBlock::Text(std::size_t i) const noexcept {
  return {texts_.data() + entries_[i].textOffset, entries_[i].textSize};
}

// Call after the last text is added, as the forms are sized by the entries.
void TextBlock::StartConversion(const FormWriter& writer) { forms_.Reset(writer.size(), entries_.size()); }

// Returns the first entry not yet converted, to be passed as the next begin. The clock is read
// after a part, so even a past deadline makes progress: 10,000 entries then go 4096, 8192, 10,000.
std::size_t TextBlock::ConvertUntil(std::size_t begin, char separator, const FormWriter& writer,
                                    Clock::time_point deadline) {
  while (begin < entries_.size()) {
    const std::size_t end = std::min(entries_.size(), begin + kPart);
    for (std::size_t i = begin; i < end; ++i) {
      Entry& entry = entries_[i];
      entry.outcome = Outcome::kNothing;
      if (entry.textSize != 0) {
        entry.parsed = numtext::TryParseFloatText({texts_.data() + entry.textOffset, entry.textSize}, separator);
        entry.outcome = entry.parsed.ok() ? Outcome::kNumber : Outcome::kRejected;
      }
      if (entry.outcome == Outcome::kNumber) {
        writer.Write(entry.parsed.value, forms_);
      } else {
        // Skipping keeps the forms' rows in step with the entries.
        writer.Skip(forms_);
      }
    }
    begin = end;
    if (Clock::now() >= deadline) break;
  }
  return begin;
}

void TextBlock::Convert(char separator, const FormWriter& writer) {
  StartConversion(writer);
  ConvertUntil(0, separator, writer, Clock::time_point::max());
}

}  // namespace vexopy
