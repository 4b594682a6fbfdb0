#pragma once
// vexo.convert: many texts in one call.
#include <pybind11/pybind11.h>

namespace vexopy {

// A dict of lists as long as texts: one for each of the forms asked for, in
// their order, then 'error'.
pybind11::dict Convert(pybind11::handle texts, pybind11::handle separator, pybind11::handle forms);

}  // namespace vexopy
