#pragma once
// Heap in use and its peak, for the cloud benchmarks that replace the
// program's allocation functions with these (in one source file each).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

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

// The peak above what is in use when a measurement starts.
struct Peak {
    std::size_t base = inUse.load();
    Peak() { peak.store(base); }
    double kib() const { return static_cast<double>(peak.load() - base) / 1024.0; }
    double mib() const { return kib() / 1024.0; }
};

}  // namespace heap

// The program's allocation functions, counted; in one source file of the program.
#define PELIX_BENCH_COUNT_HEAP()                                                    \
    void* operator new(std::size_t size) {                                          \
        if (void* p = heap::take(size)) return p;                                   \
        throw std::bad_alloc();                                                     \
    }                                                                               \
    void* operator new[](std::size_t size) { return operator new(size); }          \
    void operator delete(void* p) noexcept { heap::give(p); }                       \
    void operator delete[](void* p) noexcept { heap::give(p); }                     \
    void operator delete(void* p, std::size_t) noexcept { heap::give(p); }          \
    void operator delete[](void* p, std::size_t) noexcept { heap::give(p); }
