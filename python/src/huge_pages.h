#pragma once
// Memory in huge pages for the batch's large buffers. On a machine where the
// first touch of a 4 KiB page costs 10-20 us (virtual machines), faulting in
// a block's buffers page by page cost more than converting its texts; one
// fault for 2 MiB does not. Small buffers come from malloc as usual.
#include <cstddef>
#include <new>
#include <utility>

namespace vexopy {

// size bytes, 2 MiB aligned and advised for huge pages where it is that
// large, from malloc otherwise; std::bad_alloc when there is none.
void* AllocateLarge(std::size_t size);
// Gives back what AllocateLarge(size) gave, of the same size.
void FreeLarge(void* memory, std::size_t size) noexcept;

// Asks for huge pages for the 2 MiB pages inside [memory, memory + size) that
// nothing has touched yet, such as a new list's items: advice only.
void AdviseHugePages(void* memory, std::size_t size) noexcept;

template <class T>
struct HugePageAllocator {
  using value_type = T;
  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
  // resize() leaves new chars and ints as they are, rather than writing
  // zeros the texts overwrite anyway.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLarge(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
};

}  // namespace vexopy
