#pragma once
// While a batch makes its results' str objects, CPython's small-object
// allocator takes its 1 MiB arenas from huge pages. Those objects are most of
// the memory a call touches (64 bytes a general form, 72 a bits form), and
// CPython maps each arena afresh and faults it in a 4 KiB page at a time: on
// a machine where a fault costs 10-20 us, that was most of a call's time.
#include <Python.h>

namespace vexopy {

// Installed for the life of the object, which is made and destroyed with the
// GIL held and keeps it throughout. An arena it gives is an ordinary mapping
// of its own, freed later with munmap as CPython frees its own, so it may
// outlive the object. Nothing is installed when another allocator than
// CPython's own is in place, or when one is installed already.
class HugeArenas {
 public:
  HugeArenas();
  ~HugeArenas();
  HugeArenas(const HugeArenas&) = delete;
  HugeArenas& operator=(const HugeArenas&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace vexopy
