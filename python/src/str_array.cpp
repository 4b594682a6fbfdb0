#include "python/src/str_array.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vexopy {

namespace py = pybind11;

namespace {

struct Memory {
  void* base = nullptr;
  std::size_t size = 0;  // of the mapping; 0 for memory from malloc
  void* data = nullptr;
};

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// Below this, malloc's own memory, which it reuses from call to call, costs
// less than a mapping of its own.
constexpr std::size_t kMapFrom = std::size_t{4} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// The mapping of the last array freed, kept for the next: as malloc keeps
// freed memory, so that a call after another finds its memory faulted in
// already (every item is written whole, padding included). Both ends run
// with the GIL held.
Memory g_spare;

void Unmap(const Memory& memory) {
  if (memory.size != 0) munmap(memory.base, memory.size);
}
#endif

Memory Allocate(std::size_t bytes) {
  Memory memory;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kMapFrom) {
    if (g_spare.size != 0 && bytes + kHugePage <= g_spare.size && g_spare.size <= 2 * (bytes + kHugePage)) {
      return std::exchange(g_spare, Memory{});
    }
    // One huge page more than needed, so that the data can start on a
    // huge page's boundary, as the kernel needs it to give huge pages.
    const std::size_t size = (bytes + 2 * kHugePage - 1) / kHugePage * kHugePage;
    void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base != MAP_FAILED) {
      const auto aligned = (reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) / kHugePage * kHugePage;
      // Advice only: without huge pages, the memory works as it is.
      madvise(reinterpret_cast<void*>(aligned), size - (aligned - reinterpret_cast<std::uintptr_t>(base)),
              MADV_HUGEPAGE);
      return {base, size, reinterpret_cast<void*>(aligned)};
    }
  }
#endif
  memory.base = std::malloc(bytes == 0 ? 1 : bytes);
  if (memory.base == nullptr) throw std::bad_alloc();
  memory.data = memory.base;
  return memory;
}

void Free(void* capsuleData) {
  auto* memory = static_cast<Memory*>(capsuleData);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (memory->size != 0) {
    Unmap(std::exchange(g_spare, *memory));
    delete memory;
    return;
  }
#endif
  std::free(memory->base);
  delete memory;
}

}  // namespace

py::array NewStrArray(std::size_t count, std::size_t width) {
  auto* memory = new Memory(Allocate(count * width * sizeof(char32_t)));
  // The capsule owns the memory from here, and the array the capsule.
  const py::capsule owner(memory, &Free);
  const auto dtype = py::dtype::from_args(py::str("U" + std::to_string(width)));
  return py::array(dtype, {static_cast<py::ssize_t>(count)}, {static_cast<py::ssize_t>(width * sizeof(char32_t))},
                   memory->data, owner);
}

}  // namespace vexopy
