#include "platform/foundation/BatchAllocator.h"

#include <atomic>
#include <cstring>

#include "platform/foundation/Sanitizers.h"
#if PELIX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace platform::batch_detail {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t rounded(std::size_t bytes) { return bytes == 0 ? kAlign : (bytes + kAlign - 1) / kAlign * kAlign; }

void poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if PELIX_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}
void unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if PELIX_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

std::atomic<std::size_t> alive{0};

// A block is an ordinary heap allocation, so that one let go is taken again for the next block as
// any freed chunk of its size is: aligned to its size, a block needed twice its size free in one
// piece, which the holes of freed blocks among other allocations seldom were, and the heap grew by
// a block for each one let go. Each object finds its block by the address written just before it.
struct Block {
    // Each object carved out of it, and the thread while it fills it.
    std::atomic<std::size_t> holders{1};
    std::size_t used = 0;

    static constexpr std::size_t kHead = 64;
    static constexpr std::size_t kRoom = kBatchBlockBytes - kHead;
    std::byte* room() { return reinterpret_cast<std::byte*>(this) + kHead; }

    static Block* make() {
        void* memory = ::operator new(kBatchBlockBytes);
        auto* block = ::new (memory) Block;
        poison(block->room(), kRoom);
        alive.fetch_add(1, std::memory_order_relaxed);
        return block;
    }
    static void release(Block* block) noexcept {
        if (block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        unpoison(block->room(), kRoom);
        block->~Block();
        ::operator delete(static_cast<void*>(block));
        alive.fetch_sub(1, std::memory_order_relaxed);
    }
};
static_assert(sizeof(Block) <= Block::kHead);
// Before each object, the block it came from; as long as the alignment, so that the object keeps it.
constexpr std::size_t kPrefix = kAlign;
static_assert(sizeof(Block*) <= kPrefix);
static_assert(kBatchLargest + kAlign + kPrefix <= Block::kRoom);
static_assert(alignof(std::max_align_t) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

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

// `need` bytes and their prefix; the prefix stays poisoned while the object lives.
std::byte* carve(Block* block, std::size_t need) {
    std::byte* at = block->room() + block->used;
    block->used += kPrefix + need;
    block->holders.fetch_add(1, std::memory_order_relaxed);
    unpoison(at, kPrefix + need);
    std::memcpy(at, &block, sizeof block);
    poison(at, kPrefix);
    return at + kPrefix;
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
    if (!block || Block::kRoom - block->used < kPrefix + need) {
        if (block) Block::release(block);
        block = nullptr;
        block = Block::make();
    }
    return carve(block, need);
}

void give(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes > kBatchLargest) return ::operator delete(p);
    std::byte* at = static_cast<std::byte*>(p) - kPrefix;
    unpoison(at, sizeof(Block*));
    Block* block;
    std::memcpy(&block, at, sizeof block);
    poison(at, kPrefix + rounded(bytes));
    Block::release(block);
}

std::size_t blocksAlive() noexcept { return alive.load(std::memory_order_relaxed); }

}  // namespace platform::batch_detail
