// The batch: a block of texts is gathered as bytes under the GIL, converted
// without it, and its results become Python objects under the GIL again.
// Making those objects is most of the time, so as few are made as the result
// needs: one str per form asked for (none for a plain form that is its
// general form), and None shared everywhere else.
#include "python/src/convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "python/src/forms.h"
#include "python/src/text_block.h"
#include "python/src/text_source.h"
#include "python/src/texts.h"

namespace vexopy {

namespace {

// Texts per block: a block's bytes and results stay in the processor's
// caches, and other threads get the GIL between blocks.
constexpr std::size_t kBlockSize = 4096;

// The lists of the result, one a form and the errors.
class Columns {
 public:
  Columns(std::size_t size, const FormList& forms) : forms_(forms), error_(size) {
    for (std::size_t slot = 0; slot < forms.size(); ++slot) lists_.emplace_back(size);
  }

  void Fill(std::size_t begin, const TextBlock& block) {
    const FormTexts& texts = block.forms();
    const int general = forms_.SlotOf(Form::kGeneral);
    const int plain = forms_.SlotOf(Form::kPlain);
    for (std::size_t i = 0; i < block.size(); ++i) {
      const auto row = static_cast<Py_ssize_t>(begin + i);
      if (block.outcome(i) != Outcome::kNumber) {
        for (const py::list& list : lists_) Set(list, row, Py_NewRef(Py_None));
        Set(error_, row, block.outcome(i) == Outcome::kRejected ? NewErrorMessage(block.Text(i), block.TextOrigin(i))
                                                                : Py_NewRef(Py_None));
        continue;
      }
      for (std::size_t slot = 0; slot < lists_.size(); ++slot) {
        // Most plain forms are their general form (no exponent to take out),
        // so one object serves both.
        const int twin = static_cast<int>(slot) == plain ? general : static_cast<int>(slot) == general ? plain : -1;
        if (twin >= 0 && twin < static_cast<int>(slot) && texts.Text(slot, i) == texts.Text(twin, i)) {
          Set(lists_[slot], row, Py_NewRef(PyList_GET_ITEM(lists_[twin].ptr(), row)));
          continue;
        }
        const std::string_view text = texts.Text(slot, i);
        Set(lists_[slot], row, NewAsciiString(text.data(), text.size()));
      }
      Set(error_, row, Py_NewRef(Py_None));
    }
  }

  py::dict Dict() const {
    py::dict columns;
    for (std::size_t slot = 0; slot < lists_.size(); ++slot) columns[FormName(forms_[slot])] = lists_[slot];
    columns["error"] = error_;
    return columns;
  }

 private:
  // The lists are new and not yet seen by anyone: their items are set once.
  static void Set(const py::list& list, Py_ssize_t row, PyObject* item) { PyList_SET_ITEM(list.ptr(), row, item); }

  const FormList& forms_;
  std::vector<py::list> lists_;
  py::list error_;
};

}  // namespace

py::dict Convert(py::handle texts, py::handle separator, py::handle forms) {
  const char separatorByte = ReadSeparator(separator);
  const FormList formList = ReadForms(forms);
  const FormWriter writer(formList, separatorByte);
  TextSource source(texts);
  Columns columns(source.size(), formList);
  TextBlock block;
  for (std::size_t begin = 0; begin < source.size(); begin += kBlockSize) {
    block.Clear();
    source.Read(begin, std::min(source.size(), begin + kBlockSize), block);
    {
      py::gil_scoped_release released;
      block.Convert(separatorByte, writer);
    }
    columns.Fill(begin, block);
  }
  return columns.Dict();
}

}  // namespace vexopy
