// Records in, forms out, in blocks: a block's values are read and written as
// text with the GIL released, straight into the result where it is an array
// of fixed-width str, and the Python objects of the other forms are made with
// the GIL again. The records are read where they lie: nothing is copied.
#include "python/src/records.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/numtext.h"
#include "python/src/batch.h"
#include "python/src/forms.h"
#include "python/src/huge_arenas.h"
#include "python/src/huge_pages.h"
#include "python/src/str_array.h"
#include "python/src/text_block.h"
#include "python/src/text_source.h"
#include "python/src/texts.h"

namespace vexopy {

namespace {

// Values per block: other threads get the GIL between blocks, and taking it
// back from a busy one costs up to its switch interval (batch.h).
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

numtext::ByteLayout ReadLayout(py::handle layout) {
  if (PyUnicode_Check(layout.ptr())) {
    Py_ssize_t size = 0;
    const char* name = PyUnicode_AsUTF8AndSize(layout.ptr(), &size);
    if (name == nullptr) throw py::error_already_set();
    if (const auto named = numtext::ByteLayoutNamed({name, static_cast<std::size_t>(size)})) return *named;
  } else {
    throw py::type_error(std::string("layout must be a str, not ") + Py_TYPE(layout.ptr())->tp_name);
  }
  std::string names;
  for (const numtext::ByteLayout known : numtext::kByteLayouts) {
    names += names.empty() ? "'" : ", '";
    names += numtext::ByteLayoutName(known);
    names += '\'';
  }
  throw py::value_error("layout must be one of " + names + ", not " + py::repr(layout).cast<std::string>());
}

// A buffer export, given back when done.
class Buffer {
 public:
  // False, with no Python error set, when object cannot export as flags ask.
  bool Get(py::handle object, int flags) {
    if (!PyObject_CheckBuffer(object.ptr())) return false;
    if (PyObject_GetBuffer(object.ptr(), &view_, flags) == 0) {
      held_ = true;
      return true;
    }
    if (!PyErr_ExceptionMatches(PyExc_BufferError)) throw py::error_already_set();
    PyErr_Clear();
    return false;
  }
  ~Buffer() {
    if (held_) PyBuffer_Release(&view_);
  }
  const Py_buffer& view() const noexcept { return view_; }

 private:
  Py_buffer view_{};
  bool held_ = false;
};

struct Records {
  const std::byte* data = nullptr;
  py::ssize_t stride = 0;
  std::size_t count = 0;
  numtext::ByteLayout layout = numtext::ByteLayout::kLe10;

  numtext::Extended operator[](std::size_t i) const noexcept {
    return numtext::ReadRecord({data + static_cast<py::ssize_t>(i) * stride, numtext::RecordSize(layout)}, layout);
  }
};

// The forms whose texts are short enough to be NumPy str of one width:
// their width; 0 for the plain form and the exact value, which run to
// thousands of characters and are str objects.
std::size_t FixedWidth(Form form) noexcept {
  switch (form) {
    case Form::kGeneral:
      return numtext::kMaxGeneralTextLength;
    case Form::kBits:
      return numtext::kHexTextLength;
    case Form::kHexFloat:
      return numtext::kMaxHexFloatTextLength;
    default:
      return 0;
  }
}

// Writes a fixed-width form of x into out, which holds kMaxFixedWidth bytes.
constexpr std::size_t kMaxFixedWidth = 32;
static_assert(numtext::kMaxGeneralTextLength <= kMaxFixedWidth && numtext::kHexTextLength <= kMaxFixedWidth &&
              numtext::kMaxHexFloatTextLength <= kMaxFixedWidth);
std::size_t FormatFixed(Form form, numtext::Extended x, char separator, char* out) noexcept {
  switch (form) {
    case Form::kGeneral:
      return numtext::FormatGeneral(x, separator, out);
    case Form::kBits:
      return numtext::FormatHex(x, out);
    default:
      return numtext::FormatHexFloat(x, out);
  }
}

// The result's columns: lists, or NumPy arrays (fixed-width str where the
// form allows, objects otherwise).
class ValueColumns {
 public:
  ValueColumns(std::size_t count, const FormList& forms, bool arrays, char separator)
      : forms_(forms), count_(count), separator_(separator) {
    for (std::size_t slot = 0; slot < forms.size(); ++slot) {
      const std::size_t width = arrays ? FixedWidth(forms[slot]) : 0;
      Column column;
      if (forms[slot] == Form::kReason) {
        column.object = Nones(arrays);  // a value has no reason to be rejected
      } else if (width != 0) {
        py::array array = NewStrArray(count, width);
        column.fixed = static_cast<char32_t*>(array.mutable_data());
        column.width = width;
        column.object = std::move(array);
      } else {
        column = NewObjects(arrays);
        column.textSlot = objectForms_.size();
        objectForms_.Add(forms[slot]);
      }
      columns_.push_back(std::move(column));
    }
    error_.object = Nones(arrays);
  }

  // The forms made as objects, whose texts the block gathers first.
  const FormList& objectForms() const noexcept { return objectForms_; }

  // Without the GIL: the fixed-width forms of x, straight into their arrays.
  void WriteFixed(std::size_t row, numtext::Extended x) const noexcept {
    for (const Column& column : columns_) {
      if (column.fixed == nullptr) continue;
      char text[kMaxFixedWidth];
      const std::size_t size = FormatFixed(forms_[&column - columns_.data()], x, separator_, text);
      // A whole item at a time, in moves of one size.
      std::memset(text + size, 0, kMaxFixedWidth - size);
      char32_t* const item = column.fixed + row * column.width;
      for (std::size_t i = 0; i < column.width; ++i) item[i] = static_cast<unsigned char>(text[i]);
    }
  }

  void MakeObjects(std::size_t begin, const FormTexts& texts) {
    const int general = forms_.SlotOf(Form::kGeneral);
    const int plain = forms_.SlotOf(Form::kPlain);
    const HugeArenas arenas;
    for (std::size_t slot = 0; slot < columns_.size(); ++slot) {
      const Column& column = columns_[slot];
      if (column.items == nullptr) continue;
      // Most plain forms are their general form: one object serves both.
      const int twin = static_cast<int>(slot) == plain ? general : static_cast<int>(slot) == general ? plain : -1;
      const bool share = twin >= 0 && twin < static_cast<int>(slot) && columns_[twin].items != nullptr;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts.Text(column.textSlot, i);
        if (share && text == texts.Text(columns_[twin].textSlot, i)) {
          Set(column, begin + i, Py_NewRef(columns_[twin].items[begin + i]));
        } else {
          Set(column, begin + i, NewAsciiString(text.data(), text.size()));
        }
      }
    }
  }

  py::dict Dict() const {
    py::dict result;
    for (std::size_t slot = 0; slot < columns_.size(); ++slot) result[FormName(forms_[slot])] = columns_[slot].object;
    result["error"] = error_.object;
    return result;
  }

 private:
  struct Column {
    py::object object;
    char32_t* fixed = nullptr;  // of a str array
    std::size_t width = 0;
    PyObject** items = nullptr;  // of a list or an object array
    std::size_t textSlot = 0;    // its texts' in the block
  };

  // A value has no error: for arrays, one None seen count times through a
  // read-only view of stride 0, rather than count pointers to fault in.
  py::object Nones(bool arrays) const {
    if (arrays) return py::module_::import("numpy").attr("broadcast_to")(py::none(), count_);
    Column column = NewObjects(false);
    for (std::size_t row = 0; row < count_; ++row) Set(column, row, Py_NewRef(Py_None));
    return column.object;
  }

  Column NewObjects(bool arrays) const {
    Column column;
    if (arrays) {
      py::array array(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(count_)});
      column.items = static_cast<PyObject**>(array.mutable_data());
      column.object = std::move(array);
    } else {
      py::list list(count_);
      column.items = PySequence_Fast_ITEMS(list.ptr());
      AdviseHugePages(column.items, count_ * sizeof(PyObject*));
      column.object = std::move(list);
    }
    return column;
  }

  // A new list holds NULLs, a new object array NULLs or None.
  static void Set(const Column& column, std::size_t row, PyObject* item) {
    PyObject* old = column.items[row];
    column.items[row] = item;
    Py_XDECREF(old);
  }

  const FormList& forms_;
  std::size_t count_;
  char separator_;
  FormList objectForms_;
  std::vector<Column> columns_;
  Column error_;
};

py::dict ConvertRecords(const Records& records, py::handle separator, py::handle forms, bool arrays) {
  const char separatorByte = ReadSeparator(separator);
  const FormList formList = ReadForms(forms);
  ValueColumns columns(records.count, formList, arrays, separatorByte);
  const FormWriter writer(columns.objectForms(), separatorByte);
  FormTexts texts;
  for (std::size_t begin = 0; begin < records.count; begin += kBlockSize) {
    const std::size_t end = std::min(records.count, begin + kBlockSize);
    {
      py::gil_scoped_release released;
      texts.Reset(writer.size());
      for (std::size_t i = begin; i < end; ++i) {
        const numtext::Extended x = records[i];
        columns.WriteFixed(i, x);
        writer.Write(x, texts);
      }
    }
    CheckSignals();
    columns.MakeObjects(begin, texts);
  }
  return columns.Dict();
}

}  // namespace

py::dict FromBytes(py::handle buffer, py::handle layout, py::handle separator, py::handle forms) {
  const numtext::ByteLayout byteLayout = ReadLayout(layout);
  Buffer view;
  py::object copy;
  if (!view.Get(buffer, PyBUF_SIMPLE)) {
    if (!PyObject_CheckBuffer(buffer.ptr())) {
      throw py::type_error(std::string("buffer must support the buffer protocol (bytes, bytearray, memoryview, "
                                       "a NumPy array), not ") + Py_TYPE(buffer.ptr())->tp_name);
    }
    // Not contiguous: its bytes in order, once.
    copy = py::memoryview(py::reinterpret_borrow<py::object>(buffer)).attr("tobytes")();
    view.Get(copy, PyBUF_SIMPLE);
  }
  const auto size = static_cast<std::size_t>(view.view().len);
  const std::size_t recordSize = numtext::RecordSize(byteLayout);
  if (const std::size_t partial = size % recordSize; partial != 0) {
    throw py::value_error("a partial record at offset " + std::to_string(size - partial) + ": " +
                          std::to_string(partial) + " bytes where a record in " +
                          std::string(numtext::ByteLayoutName(byteLayout)) + " has " + std::to_string(recordSize) +
                          " (the buffer holds " + std::to_string(size) + " bytes)");
  }
  const Records records{.data = static_cast<const std::byte*>(view.view().buf),
                        .stride = static_cast<py::ssize_t>(recordSize),
                        .count = size / recordSize,
                        .layout = byteLayout};
  return ConvertRecords(records, separator, forms, false);
}

py::dict ConvertRecordArray(py::handle array, py::handle layout, py::handle separator, py::handle forms) {
  const numtext::ByteLayout byteLayout = ReadLayout(layout);
  Buffer view;
  if (!view.Get(array, PyBUF_RECORDS_RO)) {
    throw py::type_error(std::string("values must be an array of records, not ") + Py_TYPE(array.ptr())->tp_name);
  }
  const Py_buffer& v = view.view();
  if (v.ndim != 1) {
    throw py::value_error("values must be one-dimensional, not an array of " + std::to_string(v.ndim) +
                          " dimensions");
  }
  if (static_cast<std::size_t>(v.itemsize) != numtext::RecordSize(byteLayout)) {
    throw py::value_error("values' items have " + std::to_string(v.itemsize) + " bytes, not the " +
                          std::to_string(numtext::RecordSize(byteLayout)) + " of an " +
                          std::string(numtext::ByteLayoutName(byteLayout)) + " record");
  }
  const Records records{.data = static_cast<const std::byte*>(v.buf),
                        .stride = v.strides[0],
                        .count = static_cast<std::size_t>(v.shape[0]),
                        .layout = byteLayout};
  return ConvertRecords(records, separator, forms, true);
}

py::bytes ToBytes(py::handle texts, py::handle layout, py::handle separator) {
  const numtext::ByteLayout byteLayout = ReadLayout(layout);
  const char separatorByte = ReadSeparator(separator);
  const std::size_t recordSize = numtext::RecordSize(byteLayout);
  TextSource source(texts);
  auto result = py::reinterpret_steal<py::bytes>(
      PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(source.size() * recordSize)));
  if (!result) throw py::error_already_set();
  auto* out = reinterpret_cast<std::byte*>(PyBytes_AS_STRING(result.ptr()));
  const FormList noForms;
  const FormWriter writer(noForms, separatorByte);
  ConvertTexts(source, separatorByte, writer, [&](std::size_t begin, const TextBlock& block, std::size_t from,
                                                  std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const std::size_t row = begin + i;
      switch (block.outcome(i)) {
        case Outcome::kNumber:
          numtext::WriteRecord(block.Value(i), byteLayout, {out + row * recordSize, recordSize});
          break;
        case Outcome::kRejected:
          RaiseConversionErrorAt(row, block.Text(i), block.TextOrigin(i), block.Error(i));
        case Outcome::kNothing:
          if (block.TextOrigin(i) == Origin::kMissing) {
            throw py::value_error("texts[" + std::to_string(row) +
                                  "] is a missing value: every record needs a number");
          }
          RaiseConversionErrorAt(row, block.Text(i), block.TextOrigin(i),
                                 numtext::TryParseFloatText({}, separatorByte).error);
      }
    }
  });
  return result;
}

}  // namespace vexopy
