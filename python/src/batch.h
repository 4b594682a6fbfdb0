#pragma once
// The loop of the batch calls over texts. A block of texts is gathered as
// bytes with the GIL, converted without it, and its results used with it
// again. Taking the GIL back is what costs while another Python thread is
// busy: that thread keeps it for up to its switch interval (5 ms), so the
// GIL is taken back only every kSlice of conversion or every block of
// kBlockTexts, some four times a million texts (with 4,096 texts a block, a
// busy thread made a call three times as slow). Ctrl-C is seen each time:
// within kSlice and the time to use a block's part.
#include <pybind11/pybind11.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>

#include "python/src/forms.h"
#include "python/src/text_block.h"
#include "python/src/text_source.h"

namespace vexopy {

inline constexpr std::size_t kBlockTexts = std::size_t{1} << 19;
inline constexpr std::chrono::milliseconds kSlice{100};

// Raises KeyboardInterrupt, or what a signal handler raised.
inline void CheckSignals() {
  if (PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
}

// use(row, block, from, to) is called with the GIL for the entries [from, to)
// of the block, the first of which is texts[row].
template <class Use>
void ConvertTexts(TextSource& source, char separator, const FormWriter& writer, Use&& use) {
  std::unique_ptr<TextBlock> kept = TextBlock::Take();
  TextBlock& block = *kept;
  for (std::size_t row = 0; row < source.size();) {
    block.Clear(std::min(kBlockTexts, source.size() - row));
    const std::size_t end = source.Read(row, std::min(source.size(), row + kBlockTexts), block);
    block.StartConversion(writer);
    for (std::size_t from = 0; from < block.size();) {
      std::size_t to;
      {
        pybind11::gil_scoped_release released;
        to = block.ConvertUntil(from, separator, writer, TextBlock::Clock::now() + kSlice);
      }
      CheckSignals();
      use(row, block, from, to);
      from = to;
    }
    row = end;
  }
  TextBlock::Keep(std::move(kept));
}

}  // namespace vexopy
