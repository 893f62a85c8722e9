#pragma once
// Small objects made by the thousand and let go mostly together (the people
// of an address book's read or of a sync's write, and their lists of numbers
// and mails): carved one after another out of blocks a thread fills, instead
// of an allocation and a free each. A block is freed when the last object
// made in it goes. Not for objects that outlive their neighbours for long:
// one kept keeps its whole block (kBatchBlockBytes), which holds some fifty
// people.
//
// BatchAllocator<T> is a standard allocator without state, for containers
// and std::allocate_shared (makeBatched); what it gives may be let go on any
// thread. Requests above kBatchLargest go to the heap. Under AddressSanitizer
// a block's free room and each object let go are poisoned, so that a use
// after the end is still caught.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace platform {

inline constexpr std::size_t kBatchBlockBytes = 32 * 1024;
inline constexpr std::size_t kBatchLargest = 1024;

namespace batch_detail {
// `bytes` from the calling thread's block (a new one when it lacks the room), or from the heap
// when above kBatchLargest. Aligned as std::max_align_t; zero bytes are given as one.
void* take(std::size_t bytes);
// What take gave, with the same size.
void give(void* p, std::size_t bytes) noexcept;
// Blocks alive in this process (tests).
std::size_t blocksAlive() noexcept;
}  // namespace batch_detail

template <class T>
struct BatchAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t), "batched objects take the usual alignment");
    using value_type = T;
    BatchAllocator() noexcept = default;
    template <class U>
    BatchAllocator(const BatchAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(batch_detail::take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { batch_detail::give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BatchAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared's like, the object and its count made in a block.
template <class T, class... Args>
std::shared_ptr<T> makeBatched(Args&&... args) {
    return std::allocate_shared<T>(BatchAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace platform
