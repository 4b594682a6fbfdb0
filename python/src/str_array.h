#pragma once
// NumPy arrays of fixed-width str for large results. Writing a result is
// cheap; faulting in its memory is not, on a machine where the first touch
// of a page costs microseconds: so the memory is asked for in huge pages
// where Linux offers them, one fault for 2 MiB instead of one for 4 KiB.
#include <pybind11/numpy.h>

#include <cstddef>

namespace vexopy {

// A new array of count str of width code points each (dtype '<U<width>' in
// the machine's byte order), its items not yet written.
pybind11::array NewStrArray(std::size_t count, std::size_t width);

}  // namespace vexopy
