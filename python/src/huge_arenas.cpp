#include "python/src/huge_arenas.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "python/src/huge_pages.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define VEXO_HUGE_ARENAS 1
#endif

namespace vexopy {

#if defined(VEXO_HUGE_ARENAS)

namespace {

// Arenas are cut from regions of this size; the part of the last region no
// arena took is given back untouched.
constexpr std::size_t kRegion = std::size_t{64} << 20;

struct State {
  PyObjectArenaAllocator previous{};
  bool active = false;
  char* next = nullptr;  // the rest of the current region
  std::size_t left = 0;
};
// Touched only with the GIL held.
State g_state;

void* Allocate(void*, std::size_t size) {
  if (g_state.left < size) {
    if (g_state.left != 0) munmap(g_state.next, g_state.left);
    g_state.left = 0;
    const std::size_t region = size > kRegion ? size : kRegion;
    try {
      g_state.next = static_cast<char*>(AllocateLarge(region));
    } catch (const std::bad_alloc&) {
      return g_state.previous.alloc(g_state.previous.ctx, size);
    }
    g_state.left = region;
  }
  void* arena = g_state.next;
  g_state.next += size;
  g_state.left -= size;
  return arena;
}

void Free(void*, void* arena, std::size_t size) { g_state.previous.free(g_state.previous.ctx, arena, size); }

// CPython's own arena allocator frees with munmap, as ours must be freed:
// told by the object file its functions live in.
bool IsCPythonsOwn(const PyObjectArenaAllocator& allocator) {
  Dl_info own{};
  Dl_info current{};
  return allocator.ctx == nullptr && dladdr(reinterpret_cast<void*>(&PyObject_Malloc), &own) != 0 &&
         dladdr(reinterpret_cast<void*>(allocator.free), &current) != 0 && own.dli_fbase == current.dli_fbase;
}

}  // namespace

HugeArenas::HugeArenas() {
  if (g_state.active) return;
  PyObjectArenaAllocator current{};
  PyObject_GetArenaAllocator(&current);
  if (!IsCPythonsOwn(current)) return;
  g_state.previous = current;
  g_state.active = true;
  PyObjectArenaAllocator ours{nullptr, &Allocate, &Free};
  PyObject_SetArenaAllocator(&ours);
  installed_ = true;
}

HugeArenas::~HugeArenas() {
  if (!installed_) return;
  PyObject_SetArenaAllocator(&g_state.previous);
  if (g_state.left != 0) munmap(g_state.next, g_state.left);
  g_state = State{};
}

#else

HugeArenas::HugeArenas() = default;
HugeArenas::~HugeArenas() = default;

#endif

}  // namespace vexopy
