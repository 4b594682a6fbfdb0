#include "python/src/text_source.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "python/src/texts.h"

namespace vexopy {

namespace {

// Texts up to this many bytes make a block; a block of long texts holds fewer.
constexpr std::size_t kBlockBytes = std::size_t{64} << 20;

bool IsType(PyTypeObject* type, const char* name, const char* module) {
  if (std::strcmp(type->tp_name, name) != 0) return false;
  PyObject* moduleName = PyDict_GetItemString(type->tp_dict, "__module__");
  return moduleName != nullptr && PyUnicode_Check(moduleName) &&
         PyUnicode_CompareWithASCIIString(moduleName, module) == 0;
}

// None, a float NaN (numpy.nan among them), pandas.NA or pandas.NaT, as
// pandas.isna says; pandas' types are told by their names, so that pandas is
// never imported here.
bool IsMissing(PyObject* item) {
  if (item == Py_None) return true;
  if (PyFloat_Check(item)) return std::isnan(PyFloat_AS_DOUBLE(item));
  PyTypeObject* type = Py_TYPE(item);
  return IsType(type, "NAType", "pandas._libs.missing") || IsType(type, "NaTType", "pandas._libs.tslibs.nattype");
}

bool IsTextOrMissing(PyObject* item) {
  return PyUnicode_Check(item) || PyBytes_Check(item) || IsMissing(item);
}

[[noreturn]] void RaiseWrongType(PyObject* item, std::size_t position) {
  throw py::type_error("texts[" + std::to_string(position) + "] is " + Py_TYPE(item)->tp_name +
                       ", not str, bytes or a missing value (None, NaN, pandas.NA, pandas.NaT)");
}

void AddItem(PyObject* item, std::size_t position, TextBlock& block) {
  TextBytes text;
  if (ReadText(item, text)) {
    block.AddText(text.bytes, text.origin);
  } else if (IsMissing(item)) {
    block.AddMissing();
  } else {
    RaiseWrongType(item, position);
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

}  // namespace

TextSource::TextSource(py::handle texts) {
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
      if (kind_ == 'O') {
        const auto array = py::reinterpret_borrow<py::array>(array_);
        CheckItems(static_cast<PyObject* const*>(array.data()), size_, array.strides(0));
      }
      return;
    }
  }
  sequence_ = py::reinterpret_steal<py::object>(PySequence_Fast(texts.ptr(), "texts must be iterable"));
  if (!sequence_) throw py::error_already_set();
  size_ = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence_.ptr()));
  CheckItems(PySequence_Fast_ITEMS(sequence_.ptr()), size_, sizeof(PyObject*));
}

// A column with a number at its end fails before the rest converts; the
// look at each item's type costs about 1 ns a text.
void TextSource::CheckItems(PyObject* const* items, std::size_t count, std::ptrdiff_t step) const {
  const auto* at = reinterpret_cast<const char*>(items);
  for (std::size_t i = 0; i < count; ++i, at += step) {
    PyObject* item;
    std::memcpy(&item, at, sizeof item);
    if (item != nullptr && !IsTextOrMissing(item)) RaiseWrongType(item, i);
  }
}

std::size_t TextSource::Read(std::size_t begin, std::size_t end, TextBlock& block) {
  // Another thread may have changed a list or an array during the last block.
  constexpr const char* kChanged = "texts changed size during the call";
  if (sequence_) {
    if (static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence_.ptr())) != size_) throw std::runtime_error(kChanged);
    PyObject** items = PySequence_Fast_ITEMS(sequence_.ptr());
    for (std::size_t i = begin; i < end; ++i) {
      AddItem(items[i], i, block);
      if (block.textBytes() >= kBlockBytes) return i + 1;
    }
    return end;
  }
  const auto array = py::reinterpret_borrow<py::array>(array_);
  if (static_cast<std::size_t>(array.shape(0)) != size_) throw std::runtime_error(kChanged);
  const auto* data = static_cast<const char*>(array.data());
  const py::ssize_t stride = array.strides(0);
  const auto itemSize = static_cast<std::size_t>(array.itemsize());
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
    if (block.textBytes() >= kBlockBytes) return i + 1;
  }
  return end;
}

void TextSource::SetArray(py::array array) {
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
  size_ = static_cast<std::size_t>(array.shape(0));
  array_ = std::move(array);
}

}  // namespace vexopy
