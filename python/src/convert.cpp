// The batch over texts: the texts convert without the GIL (batch.h), and
// their results become Python objects with it. Making those objects is most
// of the time, so as few are made as the result needs: one str per form
// asked for (none for a plain form that is its general form), one str per
// reason, and None shared everywhere else.
#include "python/src/convert.h"

#include <array>
#include <string_view>
#include <vector>

#include "python/src/batch.h"
#include "python/src/forms.h"
#include "python/src/huge_arenas.h"
#include "python/src/huge_pages.h"
#include "python/src/text_block.h"
#include "python/src/text_source.h"
#include "python/src/texts.h"

namespace vexopy {

namespace {

// The lists of the result, one a form and the errors.
class Columns {
 public:
  Columns(std::size_t size, const FormList& forms) : forms_(forms), error_(size) {
    for (std::size_t slot = 0; slot < forms.size(); ++slot) lists_.emplace_back(size);
    // A million texts' list is 8 MB, whose pages are faulted in as its items
    // are set.
    for (const py::list& list : lists_) AdviseHugePages(PySequence_Fast_ITEMS(list.ptr()), size * sizeof(PyObject*));
    AdviseHugePages(PySequence_Fast_ITEMS(error_.ptr()), size * sizeof(PyObject*));
  }

  // Rows row + from to row + to, from the block's entries [from, to).
  void Fill(std::size_t row, const TextBlock& block, std::size_t from, std::size_t to) {
    const FormTexts& texts = block.forms();
    const int general = forms_.SlotOf(Form::kGeneral);
    const int plain = forms_.SlotOf(Form::kPlain);
    const int reason = forms_.SlotOf(Form::kReason);
    const HugeArenas arenas;
    for (std::size_t i = from; i < to; ++i) {
      const auto at = static_cast<Py_ssize_t>(row + i);
      if (block.outcome(i) != Outcome::kNumber) {
        for (const py::list& list : lists_) Set(list, at, Py_NewRef(Py_None));
        if (block.outcome(i) == Outcome::kRejected) {
          Set(error_, at, NewErrorMessage(block.Text(i), block.TextOrigin(i)));
          if (reason >= 0) Replace(lists_[reason], at, Py_NewRef(ReasonName(block.Error(i))));
        } else {
          Set(error_, at, Py_NewRef(Py_None));
        }
        continue;
      }
      for (std::size_t slot = 0; slot < lists_.size(); ++slot) {
        if (static_cast<int>(slot) == reason) {
          Set(lists_[slot], at, Py_NewRef(Py_None));
          continue;
        }
        // Most plain forms are their general form (no exponent to take out),
        // so one object serves both.
        const int twin = static_cast<int>(slot) == plain ? general : static_cast<int>(slot) == general ? plain : -1;
        if (twin >= 0 && twin < static_cast<int>(slot) && texts.Text(slot, i) == texts.Text(twin, i)) {
          Set(lists_[slot], at, Py_NewRef(PyList_GET_ITEM(lists_[twin].ptr(), at)));
          continue;
        }
        const std::string_view text = texts.Text(slot, i);
        Set(lists_[slot], at, NewAsciiString(text.data(), text.size()));
      }
      Set(error_, at, Py_NewRef(Py_None));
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
  static void Replace(const py::list& list, Py_ssize_t row, PyObject* item) {
    Py_DECREF(PyList_GET_ITEM(list.ptr(), row));
    Set(list, row, item);
  }

  // One str a reason, made once for the call.
  PyObject* ReasonName(numtext::ParseError error) {
    py::object& name = reasons_[static_cast<std::size_t>(error)];
    if (!name) name = py::str(numtext::ParseErrorName(error));
    return name.ptr();
  }

  const FormList& forms_;
  std::vector<py::list> lists_;
  py::list error_;
  std::array<py::object, 8> reasons_;
};

}  // namespace

py::dict Convert(py::handle texts, py::handle separator, py::handle forms) {
  const char separatorByte = ReadSeparator(separator);
  const FormList formList = ReadForms(forms);
  const FormWriter writer(formList, separatorByte);
  TextSource source(texts);
  Columns columns(source.size(), formList);
  ConvertTexts(source, separatorByte, writer,
               [&](std::size_t row, const TextBlock& block, std::size_t from, std::size_t to) {
                 columns.Fill(row, block, from, to);
               });
  return columns.Dict();
}

}  // namespace vexopy
