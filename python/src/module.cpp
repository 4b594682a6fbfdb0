// vexo._vexo: the module's functions, re-exported by the vexo package.
#include <pybind11/pybind11.h>

#include <string>

#include "python/src/convert.h"
#include "python/src/records.h"
#include "python/src/texts.h"

namespace vexopy {

namespace {

// Digits past the fifteenth are rounded away, not cut: of 123456789012345678 the first 15 become
// 123456789012346, and as the value is not below 1E15 it is written with E17.
constexpr const char* kGeneralDoc = R"doc(general(text: str | bytes, separator: str = '.') -> str

The general form of the number in text, as the Vexo window shows it: at
most 15 significant digits, in fixed notation from 0.0001 up to below 1E15,
with a decimal exponent otherwise.

The text is read as the window reads it: blanks (spaces only), an optional
sign, digits with separator as the decimal point, an optional exponent,
blanks. A text that is not such a number raises ConversionError.

>>> vexo.general('0.000015')
'1.5E-5'
>>> vexo.general('-123456789012345678')
'-1.23456789012346E17'
>>> vexo.general('2,5', separator=',')
'2,5'
>>> vexo.general('1.5x')
Traceback (most recent call last):
  ...
vexo.ConversionError: '1.5x' is not a valid floating point value
)doc";

// Rounding to 15 digits comes before the exponent is written out, so -1.23456789012345678e17 ends
// in three zeros, not in the digits that were typed.
constexpr const char* kPlainDoc = R"doc(plain(text: str | bytes, separator: str = '.') -> str

The plain form of the number in text: the general form's digits written
out with no exponent, as the window's third box shows them. It runs to
nearly 5,000 characters at the ends of the range.

>>> vexo.plain('0.000015')
'0.000015'
>>> vexo.plain('-1.23456789012345678e17')
'-123456789012346000'
>>> vexo.plain('1e-5', separator=',')
'0,00001'
)doc";

// In the first example 3FFF is sign 0 with the exponent bias 16383, which stands for 2^0, and the
// 8 is the integer bit that x87 stores explicitly. In the second, C000 is the sign bit plus
// exponent 16384, and A is binary 1010: 1.25 times 2.
constexpr const char* kBitsDoc = R"doc(bits(text: str | bytes, separator: str = '.') -> str

The 80 bits of the number in text as an x87 extended float, as 20
upper-case hex digits, sign and exponent first (what vexo-cli --bits
prints).

>>> vexo.bits('1')
'3FFF8000000000000000'
>>> vexo.bits('-2.5')
'C000A000000000000000'
)doc";

constexpr const char* kExactDoc = R"doc(exact(text: str | bytes, separator: str = '.') -> str

Every decimal digit of the number that text parses to: the exact value of
the 80 bits, with no exponent and no rounding (up to 16,448 characters for
the smallest denormal).

>>> vexo.exact('0.5')
'0.5'
>>> vexo.exact('0.1')
'0.1000000000000000000013552527156068805425093160010874271392822265625'
>>> vexo.exact('-2,5', separator=',')
'-2,5'
)doc";

constexpr const char* kModuleDoc = "numtext's conversions for Python; use the vexo package, which exports them.";

// The value of text, or ConversionError.
numtext::Extended Parse(py::handle text, char separator) {
  // Declared out here because both the parse and the error below read it.
  TextBytes bytes;
  if (!ReadText(text.ptr(), bytes)) {
    throw py::type_error(std::string("text must be str or bytes, not ") + Py_TYPE(text.ptr())->tp_name);
  }
  const numtext::ParseResult parsed = numtext::TryParseFloatText(bytes.bytes, separator);
  // A rejected text leaves by exception, so the return below is for numbers only.
  if (!parsed.ok()) RaiseConversionError(text, bytes, parsed.error);
  return parsed.value;
}

// Takes over the new reference without counting it again. The formatters write no terminator that
// matters here: size says where data ends.
py::object Written(const char* data, std::size_t size) {
  return py::reinterpret_steal<py::object>(NewAsciiString(data, size));
}

// The separator is read before the text, so a bad one is reported first, and the same character
// serves for reading and writing. FormatGeneral runs while Written's arguments are evaluated, so
// out is filled before Written reads it.
py::object General(py::handle text, py::handle separator) {
  const char separatorByte = ReadSeparator(separator);
  char out[numtext::kMaxGeneralTextLength];
  return Written(out, numtext::FormatGeneral(Parse(text, separatorByte), separatorByte, out));
}

py::object Plain(py::handle text, py::handle separator) {
  const char separatorByte = ReadSeparator(separator);
  char out[numtext::kMaxPlainTextLength];
  return Written(out, numtext::FormatPlain(Parse(text, separatorByte), separatorByte, out));
}

// The separator matters only for reading the text: hex digits have no decimal point.
py::object Bits(py::handle text, py::handle separator) {
  char out[numtext::kHexTextLength];
  return Written(out, numtext::FormatHex(Parse(text, ReadSeparator(separator)), out));
}

// The digits can run to many thousands, so they come in a string rather than a stack buffer. It
// needs a name here, as Written is given a pointer into it.
py::object Exact(py::handle text, py::handle separator) {
  const char separatorByte = ReadSeparator(separator);
  const std::string exact = numtext::FloatToExactText(Parse(text, separatorByte), separatorByte);
  return Written(exact.data(), exact.size());
}

}  // namespace

}  // namespace vexopy

PYBIND11_MODULE(_vexo, module) {
  namespace py = pybind11;
  // Each docstring starts with the signature in the types users pass.
  py::options options;
  // Holds until options is destroyed at the end of this function, so it has to come before the
  // first def.
  options.disable_function_signatures();

  module.doc() = vexopy::kModuleDoc;
  module.attr("__version__") = VEXO_VERSION;
  // Comes before the functions that raise it are bound.
  vexopy::CreateConversionError(module);
  // The default becomes a Python str here, once, and reaches ReadSeparator the same way as one
  // passed by a user.
  const auto separator = py::arg("separator") = ".";
  module.def("general", &vexopy::General, py::arg("text"), separator, vexopy::kGeneralDoc);
  module.def("plain", &vexopy::Plain, py::arg("text"), separator, vexopy::kPlainDoc);
  module.def("bits", &vexopy::Bits, py::arg("text"), separator, vexopy::kBitsDoc);
  module.def("exact", &vexopy::Exact, py::arg("text"), separator, vexopy::kExactDoc);
  // The batch calls' defaults and their pandas results are the vexo
  // package's, which calls these.
  module.def("_convert_texts", &vexopy::Convert, py::arg("texts"), py::arg("separator"), py::arg("forms"));
  // Shares its conversion loop with _from_bytes, but returns NumPy arrays where that one returns
  // lists.
  module.def("_convert_records", &vexopy::ConvertRecordArray, py::arg("values"), py::arg("layout"),
             py::arg("separator"), py::arg("forms"));
  module.def("_from_bytes", &vexopy::FromBytes, py::arg("buffer"), py::arg("layout"), py::arg("separator"),
             py::arg("forms"));
  // Takes no forms: the records are the whole result.
  module.def("_to_bytes", &vexopy::ToBytes, py::arg("texts"), py::arg("layout"), py::arg("separator"));
}
