#pragma once
// Values given as bits: records of bytes in a named layout (vexo.from_bytes,
// and vexo.convert of a NumPy longdouble array), and texts written as
// records (vexo.to_bytes).
#include <pybind11/pybind11.h>

namespace vexopy {

// from_bytes: the records of any object with the buffer protocol, a dict of
// lists as convert gives for texts. ValueError for a partial record.
pybind11::dict FromBytes(pybind11::handle buffer, pybind11::handle layout, pybind11::handle separator,
                         pybind11::handle forms);

// The values of a one-dimensional array whose items are records of layout,
// read in place, whatever the stride: a dict of NumPy arrays.
pybind11::dict ConvertRecordArray(pybind11::handle array, pybind11::handle layout, pybind11::handle separator,
                                  pybind11::handle forms);

// to_bytes: the records of the numbers in texts, back to back;
// vexo.ConversionError for a rejected text, ValueError for a missing one.
pybind11::bytes ToBytes(pybind11::handle texts, pybind11::handle layout, pybind11::handle separator);

}  // namespace vexopy
