#include "platform/foundation/BatchAllocator.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Sanitizers.h"
#if PELIX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

using platform::BatchAllocator;
using platform::kBatchBlockBytes;
using platform::makeBatched;
namespace batch = platform::batch_detail;

namespace {

struct Person : std::enable_shared_from_this<Person> {
    static inline std::atomic<int> live{0};
    std::string name;
    char rest[200] = {};
    explicit Person(std::string n) : name(std::move(n)) { ++live; }
    ~Person() { --live; }
};

// Made on a thread of their own, so that no block is shared with what the test's thread fills.
template <class Make>
auto madeOnAnotherThread(Make make) {
    decltype(make()) made;
    std::thread([&] { made = make(); }).join();
    return made;
}

TEST(BatchAllocator, ObjectsShareBlocksAndABlockGoesWithItsLastObject) {
    const std::size_t before = batch::blocksAlive();
    constexpr int kCount = 1000;  // several blocks' worth
    auto people = madeOnAnotherThread([] {
        std::vector<std::shared_ptr<Person>> made;
        for (int i = 0; i < kCount; ++i) made.push_back(makeBatched<Person>("p" + std::to_string(i)));
        return made;
    });
    ASSERT_EQ(Person::live, kCount);
    const std::size_t blocks = batch::blocksAlive() - before;
    // Far fewer blocks than people, and about as many as their size asks for.
    EXPECT_GE(blocks, kCount * sizeof(Person) / kBatchBlockBytes);
    EXPECT_LE(blocks, kCount * (sizeof(Person) + 64) / (kBatchBlockBytes - 64) + 1);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(people[static_cast<std::size_t>(i)]->name, "p" + std::to_string(i));
        EXPECT_EQ(people[static_cast<std::size_t>(i)]->shared_from_this(), people[static_cast<std::size_t>(i)]);
    }

    // All but the last go: only its block stays.
    std::shared_ptr<Person> kept = people.back();
    people.clear();
    EXPECT_EQ(Person::live, 1);
    EXPECT_EQ(batch::blocksAlive() - before, 1u);
    EXPECT_EQ(kept->name, "p" + std::to_string(kCount - 1));
    kept.reset();
    EXPECT_EQ(Person::live, 0);
    EXPECT_EQ(batch::blocksAlive(), before);
}

TEST(BatchAllocator, ObjectsLetGoOnOtherThreads) {
    const std::size_t before = batch::blocksAlive();
    auto people = madeOnAnotherThread([] {
        std::vector<std::shared_ptr<Person>> made;
        for (int i = 0; i < 300; ++i) made.push_back(makeBatched<Person>(std::to_string(i)));
        return made;
    });
    // Four threads let go of a quarter each at once.
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 4; ++t)
        threads.emplace_back([&people, t] {
            for (std::size_t i = t; i < people.size(); i += 4) people[i].reset();
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Person::live, 0);
    EXPECT_EQ(batch::blocksAlive(), before);
}

TEST(BatchAllocator, ContainersGrowAndLargeRequestsComeFromTheHeap) {
    const std::size_t before = batch::blocksAlive();
    std::thread([before] {
        using Texts = std::vector<std::string, BatchAllocator<std::string>>;
        std::vector<Texts> texts(50);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = 0; j <= i * 4; ++j) texts[i].push_back("text " + std::to_string(j));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(texts[i].size(), i * 4 + 1);
            EXPECT_EQ(texts[i].back(), "text " + std::to_string(i * 4));
        }
        // A copy, a move and an assignment.
        Texts copy = texts[49];
        Texts moved = std::move(texts[3]);
        texts[48] = texts[2];
        EXPECT_EQ(copy.size(), 197u);
        EXPECT_EQ(copy[196], "text 196");
        EXPECT_EQ(moved.size(), 13u);
        EXPECT_EQ(texts[48].size(), 9u);
        EXPECT_GT(batch::blocksAlive(), before);
    }).join();
    EXPECT_EQ(batch::blocksAlive(), before);

    // Above the largest batched size: no block at all.
    std::thread([before] {
        std::vector<char, BatchAllocator<char>> large(platform::kBatchLargest + 1, 'x');
        EXPECT_EQ(large.back(), 'x');
        EXPECT_EQ(batch::blocksAlive(), before);
    }).join();
}

// What is carved out of a block is open to use; its free room and an object let go are not, while
// a neighbour still keeps the block: a use after the end is caught as it would be on the heap.
TEST(BatchAllocator, UnderAddressSanitizerOnlyLiveObjectsMayBeTouched) {
#if !PELIX_ADDRESS_SANITIZER
    GTEST_SKIP() << "built without AddressSanitizer";
#else
    std::thread([] {
        auto first = makeBatched<Person>("first");
        auto second = makeBatched<Person>("second");
        const auto* firstAt = reinterpret_cast<const char*>(first.get());
        const auto* secondAt = reinterpret_cast<const char*>(second.get());
        const auto* end = secondAt + sizeof(Person);
        EXPECT_EQ(__asan_region_is_poisoned(const_cast<char*>(firstAt), sizeof(Person)), nullptr);
        EXPECT_EQ(__asan_region_is_poisoned(const_cast<char*>(secondAt), sizeof(Person)), nullptr);
        EXPECT_TRUE(__asan_address_is_poisoned(end + 64));  // the block's room not given yet
        first.reset();
        EXPECT_TRUE(__asan_address_is_poisoned(firstAt));
        EXPECT_TRUE(__asan_address_is_poisoned(firstAt + sizeof(Person) - 1));
        EXPECT_EQ(second->name, "second");

        // What the block keeps just before each allocation is no more open than the room it lies in.
        BatchAllocator<char> bytes;
        char* text = bytes.allocate(40);
        EXPECT_EQ(__asan_region_is_poisoned(text, 40), nullptr);
        EXPECT_TRUE(__asan_address_is_poisoned(text - 1));
        bytes.deallocate(text, 40);
        EXPECT_TRUE(__asan_address_is_poisoned(text));
    }).join();
#endif
}

}  // namespace
