// The batch: a block of texts is gathered as bytes under the GIL, converted
// without it, and its results become Python objects under the GIL again.
// Making those objects is most of the time, so as few are made as the result
// needs: one str per form (none for a plain form that is its general form),
// and None shared everywhere else.
#include "python/src/convert.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "python/src/text_block.h"
#include "python/src/texts.h"

namespace vexopy {

namespace {

// Texts per block: a block's bytes and results stay in the processor's
// caches, and other threads get the GIL between blocks.
constexpr std::size_t kBlockSize = 4096;

// None, a float NaN (numpy.nan among them) or pandas.NA, which is told by
// its type's name so that pandas is never imported here.
bool IsMissing(PyObject* item) {
  if (item == Py_None) return true;
  if (PyFloat_Check(item)) return std::isnan(PyFloat_AS_DOUBLE(item));
  PyTypeObject* type = Py_TYPE(item);
  if (std::strcmp(type->tp_name, "NAType") != 0) return false;
  PyObject* module = PyDict_GetItemString(type->tp_dict, "__module__");
  return module != nullptr && PyUnicode_Check(module) &&
         PyUnicode_CompareWithASCIIString(module, "pandas._libs.missing") == 0;
}

void AddItem(PyObject* item, std::size_t position, TextBlock& block) {
  TextBytes text;
  if (ReadText(item, text)) {
    block.AddText(text.bytes, text.origin);
  } else if (IsMissing(item)) {
    block.AddMissing();
  } else {
    throw py::type_error("texts[" + std::to_string(position) + "] is " + Py_TYPE(item)->tp_name +
                         ", not str, bytes or a missing value (None, NaN, pandas.NA)");
  }
}

// A NumPy str_ element: count UCS-4 code points, the trailing NULs not part
// of it. codePoints is room kept from one element to the next.
void AddCodePoints(const char* item, std::size_t count, std::size_t position, std::vector<Py_UCS4>& codePoints,
                   TextBlock& block) {
  const auto at = [item](std::size_t i) {
    Py_UCS4 c;
    std::memcpy(&c, item + i * sizeof c, sizeof c);  // the array need not be aligned
    return c;
  };
  std::size_t length = count;
  while (length > 0 && at(length - 1) == 0) --length;
  bool ascii = true;
  for (std::size_t i = 0; i < length; ++i) ascii &= at(i) < 0x80;
  if (ascii) {
    char* text = block.AddTextInPlace(length, Origin::kUtf8);
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(at(i));
    return;
  }
  codePoints.resize(length);
  std::memcpy(codePoints.data(), item, length * sizeof(Py_UCS4));
  const auto text = py::reinterpret_steal<py::object>(
      PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, codePoints.data(), static_cast<Py_ssize_t>(length)));
  if (!text) throw py::error_already_set();
  AddItem(text.ptr(), position, block);
}

// The input, read a block at a time under the GIL. Nothing of it is held
// while a block converts, when another thread may change it.
class TextSource {
 public:
  explicit TextSource(py::handle texts) {
    if (PyUnicode_Check(texts.ptr()) || PyBytes_Check(texts.ptr())) {
      throw py::type_error(std::string("texts must be a collection of texts, not one ") +
                           Py_TYPE(texts.ptr())->tp_name + " (vexo.general, vexo.plain and vexo.bits take one text)");
    }
    // Only with NumPy loaded can texts be an array, or a pandas object.
    if (py::module_::import("sys").attr("modules").contains("numpy")) {
      auto candidate = py::reinterpret_borrow<py::object>(texts);
      if (!py::isinstance<py::array>(candidate) && py::hasattr(candidate, "to_numpy")) {
        candidate = candidate.attr("to_numpy")();
      }
      if (py::isinstance<py::array>(candidate)) {
        SetArray(py::reinterpret_borrow<py::array>(candidate));
        return;
      }
    }
    sequence_ = py::reinterpret_steal<py::object>(PySequence_Fast(texts.ptr(), "texts must be iterable"));
    if (!sequence_) throw py::error_already_set();
    size_ = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence_.ptr()));
  }

  std::size_t size() const { return size_; }

  void Read(std::size_t begin, std::size_t end, TextBlock& block) {
    // Another thread may have changed a list or an array during the last block.
    const py::ssize_t size = sequence_ ? PySequence_Fast_GET_SIZE(sequence_.ptr()) : array_.shape(0);
    if (static_cast<std::size_t>(size) != size_) throw std::runtime_error("texts changed size during vexo.convert");
    if (sequence_) {
      PyObject** items = PySequence_Fast_ITEMS(sequence_.ptr());
      for (std::size_t i = begin; i < end; ++i) AddItem(items[i], i, block);
      return;
    }
    const auto* data = static_cast<const char*>(array_.data());
    const py::ssize_t stride = array_.strides(0);
    const auto itemSize = static_cast<std::size_t>(array_.itemsize());
    for (std::size_t i = begin; i < end; ++i) {
      const char* item = data + static_cast<py::ssize_t>(i) * stride;
      switch (kind_) {
        case 'O': {
          PyObject* object;
          std::memcpy(&object, item, sizeof object);
          if (object == nullptr) {
            block.AddMissing();
          } else {
            AddItem(object, i, block);
          }
          break;
        }
        case 'S': {
          std::size_t size = itemSize;
          while (size > 0 && item[size - 1] == '\0') --size;
          block.AddText({item, size}, Origin::kBytes);
          break;
        }
        default:
          AddCodePoints(item, itemSize / sizeof(Py_UCS4), i, codePoints_, block);
      }
    }
  }

 private:
  void SetArray(py::array array) {
    if (array.ndim() != 1) {
      throw py::value_error("texts must be one-dimensional, not an array of " + std::to_string(array.ndim()) +
                            " dimensions");
    }
    kind_ = array.dtype().kind();
    const bool nativeText = kind_ == 'S' || (kind_ == 'U' && array.dtype().attr("isnative").cast<bool>());
    if (!nativeText && kind_ != 'O') {
      // Numbers and the rest go element by element, each judged as an object.
      array = array.attr("astype")(py::dtype("O"));
      kind_ = 'O';
    }
    array_ = std::move(array);
    size_ = static_cast<std::size_t>(array_.shape(0));
  }

  py::object sequence_;  // a list or tuple, from PySequence_Fast
  py::array array_;      // otherwise
  char kind_ = 0;        // the array's: 'O', 'S' or 'U'
  std::vector<Py_UCS4> codePoints_;
  std::size_t size_ = 0;
};

class Columns {
 public:
  explicit Columns(std::size_t size) : general_(size), plain_(size), bits_(size), error_(size) {}

  void Fill(std::size_t begin, const TextBlock& block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
      const auto row = static_cast<Py_ssize_t>(begin + i);
      switch (block.outcome(i)) {
        case Outcome::kNothing:
          Set(general_, row, Py_NewRef(Py_None));
          Set(plain_, row, Py_NewRef(Py_None));
          Set(bits_, row, Py_NewRef(Py_None));
          Set(error_, row, Py_NewRef(Py_None));
          break;
        case Outcome::kNumber: {
          PyObject* general = NewText(block.General(i));
          Set(general_, row, general);
          Set(plain_, row, block.PlainIsGeneral(i) ? Py_NewRef(general) : NewText(block.Plain(i)));
          Set(bits_, row, NewText(block.Bits(i)));
          Set(error_, row, Py_NewRef(Py_None));
          break;
        }
        case Outcome::kRejected:
          Set(general_, row, Py_NewRef(Py_None));
          Set(plain_, row, Py_NewRef(Py_None));
          Set(bits_, row, Py_NewRef(Py_None));
          Set(error_, row, NewErrorMessage(block.Text(i), block.TextOrigin(i)));
          break;
      }
    }
  }

  py::dict Dict() const {
    py::dict columns;
    columns["general"] = general_;
    columns["plain"] = plain_;
    columns["bits"] = bits_;
    columns["error"] = error_;
    return columns;
  }

 private:
  static PyObject* NewText(std::string_view text) { return NewAsciiString(text.data(), text.size()); }
  // The lists are new and not yet seen by anyone: their items are set once.
  static void Set(const py::list& list, Py_ssize_t row, PyObject* item) { PyList_SET_ITEM(list.ptr(), row, item); }

  py::list general_;
  py::list plain_;
  py::list bits_;
  py::list error_;
};

}  // namespace

py::dict Convert(py::handle texts, py::handle separator) {
  const char separatorByte = ReadSeparator(separator);
  TextSource source(texts);
  Columns columns(source.size());
  TextBlock block;
  for (std::size_t begin = 0; begin < source.size(); begin += kBlockSize) {
    block.Clear();
    source.Read(begin, std::min(source.size(), begin + kBlockSize), block);
    {
      py::gil_scoped_release released;
      block.Convert(separatorByte);
    }
    columns.Fill(begin, block);
  }
  return columns.Dict();
}

}  // namespace vexopy
