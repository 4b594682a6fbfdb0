#pragma once
// A block of texts and their conversions, held as plain bytes: the batch
// gathers a block's texts while it holds the GIL, converts them without it,
// and makes the Python objects of the results with it again. No Python
// object is touched here, so any number of threads may convert blocks at once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexopy {

// How a text's bytes were taken from Python, so that a message quoting them
// decodes back to the very text given.
enum class Origin : unsigned char {
  kUtf8,           // a str, as UTF-8
  kSurrogatePass,  // a str holding lone surrogates, which UTF-8 proper cannot carry
  kBytes,          // a bytes object, as it is
};

enum class Outcome : unsigned char {
  kNothing,   // an empty text or a missing value: no field applies
  kNumber,    // general, plain and bits
  kRejected,  // the message
};

class TextBlock {
 public:
  void Clear() noexcept;
  void AddText(std::string_view bytes, Origin origin);
  // Room for a text of size bytes, for callers that write it in place.
  char* AddTextInPlace(std::size_t size, Origin origin);
  // A missing value converts as an empty text does.
  void AddMissing() { AddText({}, Origin::kUtf8); }
  std::size_t size() const noexcept { return entries_.size(); }

  void Convert(char separator);

  Outcome outcome(std::size_t i) const noexcept { return entries_[i].outcome; }
  std::string_view Text(std::size_t i) const noexcept;
  Origin TextOrigin(std::size_t i) const noexcept { return entries_[i].origin; }
  // Of a kNumber entry:
  std::string_view Bits(std::size_t i) const noexcept;
  std::string_view General(std::size_t i) const noexcept;
  std::string_view Plain(std::size_t i) const noexcept;
  // Most plain forms are their general form (no exponent to take out), so
  // one Python object serves both.
  bool PlainIsGeneral(std::size_t i) const noexcept { return entries_[i].plainIsGeneral; }

 private:
  struct Entry {
    std::size_t textOffset = 0;
    std::size_t textSize = 0;
    // Into forms_: the bits, the general form, a byte, then the plain form
    // unless it is the general form.
    std::size_t formsOffset = 0;
    std::size_t plainSize = 0;
    unsigned char generalSize = 0;
    Origin origin = Origin::kUtf8;
    Outcome outcome = Outcome::kNothing;
    bool plainIsGeneral = false;
  };

  std::vector<Entry> entries_;
  std::string texts_;
  // Kept between blocks, and never shrunk: its size is only ever a high-water mark.
  std::vector<char> forms_;
};

}  // namespace vexopy
