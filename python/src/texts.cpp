/*
 * Turns Python text objects into byte views for the parser, and results and failures back into
 * Python objects. ReadText hands out the bytes together with an Origin, and that Origin later
 * picks the decoding error handler, so that a quoted text comes back as it was given. The two
 * functions that raise a conversion error meet in one helper, which calls the exception type held
 * in a module-wide pointer. CreateConversionError fills that pointer and so has to run before
 * either of them. The work here is on Python objects, so callers hold the GIL.
 */
#include "python/src/texts.h"

#include <cstring>
#include <string>

namespace vexopy {

namespace {

// Owned by the module for the life of the process, as pybind11's own
// exception types are.
PyObject* g_conversionError = nullptr;

constexpr const char* kConversionErrorDoc = R"doc(A text that is not a number.

str() of the error is the library's message, exactly as the Vexo window
words it (without the window's final full stop):
"'<text>' is not a valid floating point value", or, for a text of more than
4058 characters, "Format result longer than 4096 characters".

Attributes:
    text: the text as it was given (str or bytes).
    reason: why it was rejected: 'no digits', 'unexpected character',
        'exponent out of range' or 'overflow'.
    position: where the text is among the texts of to_bytes or
        to_longdouble, whose message starts "texts[<position>]: "; None
        for a text given alone.

>>> try:
...     vexo.general('1.5x')
... except vexo.ConversionError as error:
...     print(error.reason, '|', error)
unexpected character | '1.5x' is not a valid floating point value
)doc";

}  // namespace

bool ReadText(PyObject* object, TextBytes& out) {
  if (PyUnicode_Check(object)) {
    // Most texts are ASCII, whose characters are their UTF-8 bytes.
    if (PyUnicode_IS_COMPACT_ASCII(object)) {
      // A view into the str's own storage, with no copy: it is valid only while the object lives.
      // An instance of a str subclass is not compact and takes the next path, even when it is
      // ASCII.
      out.bytes = {static_cast<const char*>(PyUnicode_DATA(object)),
                   static_cast<std::size_t>(PyUnicode_GET_LENGTH(object))};
      out.origin = Origin::kUtf8;
      return true;
    }
    Py_ssize_t size = 0;
    // Python keeps this UTF-8 form inside the str object, so the view needs no owner here either.
    if (const char* data = PyUnicode_AsUTF8AndSize(object, &size)) {
      out.bytes = {data, static_cast<std::size_t>(size)};
      out.origin = Origin::kUtf8;
      return true;
    }
    // The failed call left a Python exception set, which must be gone before the next API call. If
    // the cause was something other than a lone surrogate, the second encoding fails in its turn
    // and raises.
    PyErr_Clear();
    // The bytes now belong to a temporary object, so out.owner has to keep it alive for as long as
    // out.bytes is used. With surrogatepass, U+D800 becomes the three bytes ED A0 80.
    out.owner = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(object, "utf-8", "surrogatepass"));
    if (!out.owner) throw py::error_already_set();
    out.bytes = {PyBytes_AS_STRING(out.owner.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(out.owner.ptr()))};
    out.origin = Origin::kSurrogatePass;
    return true;
  }
  if (PyBytes_Check(object)) {
    out.bytes = {PyBytes_AS_STRING(object), static_cast<std::size_t>(PyBytes_GET_SIZE(object))};
    out.origin = Origin::kBytes;
    return true;
  }
  return false;
}

char ReadSeparator(py::handle separator) {
  if (!PyUnicode_Check(separator.ptr())) {
    throw py::type_error(std::string("separator must be a str, not ") + Py_TYPE(separator.ptr())->tp_name);
  }
  if (PyUnicode_GET_LENGTH(separator.ptr()) == 1) {
    // The range runs from the blank, 0x20, to the tilde, 0x7E; DEL, 0x7F, is left out. An empty
    // str, two characters or U+00E9 all end in the ValueError below.
    const Py_UCS4 c = PyUnicode_READ_CHAR(separator.ptr(), 0);
    // The results are then ASCII, and a TAB or line break cannot enter them.
    if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  }
  throw py::value_error("separator must be one ASCII character, not a control character: " +
                        py::repr(separator).cast<std::string>());
}

PyObject* NewAsciiString(const char* data, std::size_t size) {
  // The limit of 127 asks for the one-byte ASCII layout that the memcpy fills. Nothing here checks
  // the bytes, so a caller must pass ASCII only.
  PyObject* text = PyUnicode_New(static_cast<Py_ssize_t>(size), 127);
  if (text == nullptr) throw py::error_already_set();
  std::memcpy(PyUnicode_1BYTE_DATA(text), data, size);
  return text;
}

PyObject* NewErrorMessage(std::string_view text, Origin origin) {
  const std::string message = numtext::ConversionErrorMessage(text);
  // Bytes that are not UTF-8 come back as lone surrogates, as os.fsdecode
  // gives them, so that message.encode(errors='surrogateescape') holds the
  // very bytes of the text.
  const char* errors = origin == Origin::kSurrogatePass ? "surrogatepass" : "surrogateescape";
  // A byte 0xFF in a bytes object, for example, appears in the message as U+DCFF.
  PyObject* result = PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), errors);
  if (result == nullptr) throw py::error_already_set();
  return result;
}

void CreateConversionError(py::module_& module) {
  g_conversionError = PyErr_NewExceptionWithDoc("vexo.ConversionError", kConversionErrorDoc, PyExc_ValueError, nullptr);
  if (g_conversionError == nullptr) throw py::error_already_set();
  // add_object takes a reference of its own, so the pointer stays valid even if the attribute is
  // deleted from the module.
  module.add_object("ConversionError", g_conversionError);
}

namespace {

[[noreturn]] void Raise(const py::object& message, py::handle text, numtext::ParseError reason, py::handle position) {
  py::object error = py::handle(g_conversionError)(message);
  error.attr("text") = text;
  error.attr("reason") = numtext::ParseErrorName(reason);
  error.attr("position") = position;
  // The error_already_set constructor picks up the pending Python error, so the finished instance
  // has to be set before the throw.
  PyErr_SetObject(g_conversionError, error.ptr());
  throw py::error_already_set();
}

}  // namespace

void RaiseConversionError(py::handle text, const TextBytes& bytes, numtext::ParseError reason) {
  Raise(py::reinterpret_steal<py::object>(NewErrorMessage(bytes.bytes, bytes.origin)), text, reason, Py_None);
}

void RaiseConversionErrorAt(std::size_t position, std::string_view text, Origin origin, numtext::ParseError reason) {
  const auto message = py::reinterpret_steal<py::object>(NewErrorMessage(text, origin));
  // The text as it was given: the block holds its bytes.
  py::object given;
  if (origin == Origin::kBytes) {
    given = py::bytes(text.data(), text.size());
  } else {
    // A null error handler means strict decoding, which suffices for kUtf8 because those bytes
    // were encoded from a valid str.
    given = py::reinterpret_steal<py::object>(PyUnicode_DecodeUTF8(
        text.data(), static_cast<Py_ssize_t>(text.size()), origin == Origin::kSurrogatePass ? "surrogatepass" : nullptr));
    if (!given) throw py::error_already_set();
  }
  Raise(py::str("texts[{}]: {}").format(position, message), given, reason, py::int_(position));
}

}  // namespace vexopy
