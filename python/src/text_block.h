#pragma once
// A block of texts and their conversions, held as plain bytes: the batch
// gathers a block's texts while it holds the GIL, converts them without it,
// and makes the Python objects of the results with it again. No Python
// object is touched here, so any number of threads may convert blocks at once.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "numtext/numtext.h"
#include "python/src/forms.h"
#include "python/src/huge_pages.h"

namespace vexopy {

// How a text's bytes were taken from Python, so that a message quoting them
// decodes back to the very text given.
enum class Origin : unsigned char {
  kUtf8,           // a str, as UTF-8
  kSurrogatePass,  // a str holding lone surrogates, which UTF-8 proper cannot carry
  kBytes,          // a bytes object, as it is
  kMissing,        // None, NaN or pandas.NA: no text at all
};

enum class Outcome : unsigned char {
  kNothing,   // an empty text or a missing value: no field applies
  kNumber,    // the forms and the value
  kRejected,  // the message and the reason
};

class TextBlock {
 public:
  using Clock = std::chrono::steady_clock;

  // A block whose buffers a call before has faulted in already, if one is
  // kept, or a new one; Keep keeps block for the next call. Both with the
  // GIL held. The buffers of a million texts' blocks are some 60 MB, whose
  // first touch cost a tenth of a warm call's time.
  static std::unique_ptr<TextBlock> Take();
  static void Keep(std::unique_ptr<TextBlock> block) noexcept;

  // Empties the block, with room for count entries.
  void Clear(std::size_t count);
  void AddText(std::string_view bytes, Origin origin);
  // Room for a text of size bytes, for callers that write it in place.
  char* AddTextInPlace(std::size_t size, Origin origin);
  // A missing value converts as an empty text does.
  void AddMissing() { AddText({}, Origin::kMissing); }
  std::size_t size() const noexcept { return entries_.size(); }
  std::size_t textBytes() const noexcept { return texts_.size(); }

  // Parses every text and writes the forms of each number.
  void Convert(char separator, const FormWriter& writer);
  // The same in parts: the entries from begin on, a few thousand at a time,
  // until the end or the deadline; returns where it stopped. The forms of
  // all the parts since StartConversion stay in forms().
  void StartConversion(const FormWriter& writer);
  std::size_t ConvertUntil(std::size_t begin, char separator, const FormWriter& writer, Clock::time_point deadline);

  Outcome outcome(std::size_t i) const noexcept { return entries_[i].outcome; }
  std::string_view Text(std::size_t i) const noexcept;
  Origin TextOrigin(std::size_t i) const noexcept { return entries_[i].origin; }
  // Of a kNumber entry:
  numtext::Extended Value(std::size_t i) const noexcept { return entries_[i].parsed.value; }
  // Of a kRejected entry:
  numtext::ParseError Error(std::size_t i) const noexcept { return entries_[i].parsed.error; }
  // The texts of the forms; empty but for a kNumber entry.
  const FormTexts& forms() const noexcept { return forms_; }

 private:
  struct Entry {
    std::size_t textOffset = 0;
    std::size_t textSize = 0;
    numtext::ParseResult parsed{};
    Origin origin = Origin::kUtf8;
    Outcome outcome = Outcome::kNothing;
  };

  std::vector<Entry, HugePageAllocator<Entry>> entries_;
  std::vector<char, HugePageAllocator<char>> texts_;
  FormTexts forms_;
};

}  // namespace vexopy
