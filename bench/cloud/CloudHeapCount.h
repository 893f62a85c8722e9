#pragma once
// Heap in use and its peak, for the cloud benchmarks that replace the
// program's allocation functions with these (in one source file each).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace heap {

inline std::atomic<std::size_t> inUse{0};
inline std::atomic<std::size_t> peak{0};
inline constexpr std::size_t kHeader = alignof(std::max_align_t);

// Kept out of line: the allocation functions that call them are not malloc and free.
[[gnu::noinline]] inline void* take(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    auto now = inUse.fetch_add(size) + size;
    for (auto seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block + kHeader;
}

[[gnu::noinline]] inline void give(void* pointer) {
    if (!pointer) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    std::size_t size;
    std::memcpy(&size, block, sizeof size);
    inUse.fetch_sub(size);
    std::free(block);
}

}  // namespace heap
