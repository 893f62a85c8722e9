#include "platform/foundation/BatchAllocator.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define PELIX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELIX_ASAN 1
#endif
#endif
#ifdef PELIX_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace platform::batch_detail {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t rounded(std::size_t bytes) { return bytes == 0 ? kAlign : (bytes + kAlign - 1) / kAlign * kAlign; }

void poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef PELIX_ASAN
    ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}
void unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef PELIX_ASAN
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

std::atomic<std::size_t> alive{0};

// A block is aligned to its size, so that what it gave finds it from its address alone.
struct Block {
    // Each object carved out of it, and the thread while it fills it.
    std::atomic<std::size_t> holders{1};
    std::size_t used = 0;

    static constexpr std::size_t kHead = 64;
    static constexpr std::size_t kRoom = kBatchBlockBytes - kHead;
    std::byte* room() { return reinterpret_cast<std::byte*>(this) + kHead; }

    static Block* make() {
        void* memory = ::operator new(kBatchBlockBytes, std::align_val_t{kBatchBlockBytes});
        auto* block = ::new (memory) Block;
        poison(block->room(), kRoom);
        alive.fetch_add(1, std::memory_order_relaxed);
        return block;
    }
    static Block* of(void* p) {
        return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kBatchBlockBytes} - 1));
    }
    static void release(Block* block) noexcept {
        if (block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        unpoison(block->room(), kRoom);
        block->~Block();
        ::operator delete(static_cast<void*>(block), std::align_val_t{kBatchBlockBytes});
        alive.fetch_sub(1, std::memory_order_relaxed);
    }
};
static_assert(sizeof(Block) <= Block::kHead);
static_assert(kBatchLargest + kAlign <= Block::kRoom);

// The block the thread fills; let go when the thread ends. Past that (another thread_local's
// destructor making objects), each object takes a block of its own.
struct Filling {
    Block* block = nullptr;
    ~Filling();
};
thread_local bool threadEnded = false;
thread_local Filling filling;
Filling::~Filling() {
    if (block) Block::release(block);
    block = nullptr;
    threadEnded = true;
}

std::byte* carve(Block* block, std::size_t need) {
    std::byte* at = block->room() + block->used;
    block->used += need;
    block->holders.fetch_add(1, std::memory_order_relaxed);
    unpoison(at, need);
    return at;
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes > kBatchLargest) return ::operator new(bytes);
    const std::size_t need = rounded(bytes);
    if (threadEnded) {
        Block* own = Block::make();
        std::byte* at = carve(own, need);
        Block::release(own);  // the object holds it alone
        return at;
    }
    Block*& block = filling.block;
    if (!block || Block::kRoom - block->used < need) {
        if (block) Block::release(block);
        block = nullptr;
        block = Block::make();
    }
    return carve(block, need);
}

void give(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes > kBatchLargest) return ::operator delete(p);
    poison(p, rounded(bytes));
    Block::release(Block::of(p));
}

std::size_t blocksAlive() noexcept { return alive.load(std::memory_order_relaxed); }

}  // namespace platform::batch_detail
