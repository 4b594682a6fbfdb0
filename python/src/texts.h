#pragma once
// Between Python's texts and numtext's bytes: what a str or bytes object
// holds, the separator argument, and the str objects made of the results.
#include <pybind11/pybind11.h>

#include <cstddef>
#include <string_view>

#include "numtext/numtext.h"
#include "python/src/text_block.h"

namespace vexopy {

namespace py = pybind11;

struct TextBytes {
  std::string_view bytes;
  Origin origin = Origin::kUtf8;
  // The encoded copy, when the str could not lend its own UTF-8.
  py::object owner;
};

// The bytes of a str or bytes object (subclasses included), valid while the
// object and out.owner live; false for an object of another type.
bool ReadText(PyObject* object, TextBytes& out);

// The separator argument: one ASCII character that is not a control
// character, as vexo-cli's --separator takes. ValueError or TypeError otherwise.
char ReadSeparator(py::handle separator);

// A new reference to a str of ASCII bytes, made in place: the results of the
// conversions are ASCII, so they need no decoding.
PyObject* NewAsciiString(const char* data, std::size_t size);

// The library's message for a rejected text, quoting the text as it was given.
PyObject* NewErrorMessage(std::string_view text, Origin origin);

// The exception raised for a rejected text: vexo.ConversionError.
void CreateConversionError(py::module_& module);
[[noreturn]] void RaiseConversionError(py::handle text, const TextBytes& bytes, numtext::ParseError reason);
// The same for texts[position] of a batch call that cannot go on without it:
// the message starts "texts[<position>]: ".
[[noreturn]] void RaiseConversionErrorAt(std::size_t position, std::string_view text, Origin origin,
                                         numtext::ParseError reason);

}  // namespace vexopy
