#pragma once
// vexo.convert: many texts in one call.
#include <pybind11/pybind11.h>

namespace vexopy {

// A dict of four lists as long as texts: 'general', 'plain', 'bits' and 'error'.
pybind11::dict Convert(pybind11::handle texts, pybind11::handle separator);

}  // namespace vexopy
