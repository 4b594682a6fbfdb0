/*
 * Serves blocks of 2 MiB and more from mappings aligned for huge pages where the platform has
 * them, and everything else from malloc. No record of the choice is kept: AllocateLarge and
 * FreeLarge both work it out from the size, so a block must be freed with the size it was asked
 * for. AdviseHugePages only gives advice on memory obtained elsewhere.
 */
#include "python/src/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vexopy {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr bool kMapped = true;
#else
constexpr bool kMapped = false;
#endif

bool IsMapped(std::size_t size) noexcept { return kMapped && size >= kHugePage; }

// Rounds up to whole huge pages: 3 MiB becomes 4 MiB, 4 MiB stays.
std::size_t MappedSize(std::size_t size) noexcept { return (size + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLarge(std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (IsMapped(size)) {
    // A huge page more than needed, then the ends trimmed, so that the
    // memory starts on a huge page's boundary, as the kernel needs it.
    const std::size_t mapped = MappedSize(size);
    void* base = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    // For 2 MiB with base at 3 MiB, the mapping runs to 7 MiB and aligned is 4 MiB: 1 MiB goes
    // from the front and 1 MiB from 6 MiB on.
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned != start) munmap(base, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned; tail != 0) {
      munmap(reinterpret_cast<void*>(aligned + mapped), tail);
    }
    // Advice only: without huge pages, the memory works as it is.
    madvise(reinterpret_cast<void*>(aligned), mapped, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
  }
#endif
  // malloc(0) may return null, which would look like a failure below.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void FreeLarge(void* memory, std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (IsMapped(size)) {
    munmap(memory, MappedSize(size));
    return;
  }
#endif
  std::free(memory);
}

void AdviseHugePages(void* memory, std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Rounded inwards, so that neighbouring memory gets no advice: 5 MiB from 1 MiB on gives 2 to 6
  // MiB, and 2 MiB from there gives nothing.
  const auto begin = (reinterpret_cast<std::uintptr_t>(memory) + kHugePage - 1) / kHugePage * kHugePage;
  const auto end = (reinterpret_cast<std::uintptr_t>(memory) + size) / kHugePage * kHugePage;
  if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)memory;
  (void)size;
#endif
}

}  // namespace vexopy
