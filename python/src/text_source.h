#pragma once
// The texts argument of the batch calls: any iterable of str or bytes with
// missing values among them, a NumPy array of strings or objects, or a pandas
// Series or Index, read a block at a time under the GIL. Nothing of it is
// held while a block converts, when another thread may change it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <vector>

#include "python/src/text_block.h"

namespace vexopy {

class TextSource {
 public:
  // TypeError for one text alone or a non-iterable, ValueError for an
  // array of more than one dimension.
  // A value that is neither a text nor missing raises TypeError here,
  // before any text is converted.
  explicit TextSource(pybind11::handle texts);

  std::size_t size() const { return size_; }

  // Adds texts [begin, end) to block, or fewer once it holds 64 MiB of text;
  // returns the position after the last added. TypeError naming the
  // position of a value that is neither a text nor missing.
  std::size_t Read(std::size_t begin, std::size_t end, TextBlock& block);

 private:
  void SetArray(pybind11::array array);
  void CheckItems(PyObject* const* items, std::size_t count, std::ptrdiff_t step) const;

  pybind11::object sequence_;  // a list or tuple, from PySequence_Fast
  // Otherwise, an array: held as an object, since an empty pybind11::array
  // would be made by NumPy, which a list must not need.
  pybind11::object array_;
  char kind_ = 0;              // the array's: 'O', 'S' or 'U'
  std::vector<Py_UCS4> codePoints_;
  std::size_t size_ = 0;
};

}  // namespace vexopy
