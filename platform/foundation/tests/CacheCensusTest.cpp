/*
 * Checks that the census calls each enrolled reader at the time of reading and keeps one entry per
 * name, and that the heap figures grow with an allocation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/foundation/CacheCensus.h"
#include "platform/foundation/Sanitizers.h"

using platform::CacheCensus;
using platform::CacheSize;

namespace {

// The pointer leads into the caller's vector and is good only until that vector changes.
const CacheSize* find(const std::vector<CacheSize>& all, const std::string& name) {
    for (const auto& cache : all)
        if (cache.name == name) return &cache;
    return nullptr;
}

}  // namespace

// Each cache is read when the census is, under its own name; enrolling a name again replaces its reader.
TEST(CacheCensusTest, ReadsEachEnrolledCacheNowUnderItsName) {
    std::size_t held = 10;
    // Captures `held` by reference, so the later change to 40 must show in the reading. The name
    // the reader returns gives way to the enrolled one.
    CacheCensus::enrol("census test first", [&] { return CacheSize{"ignored", held, 100, 1}; });
    CacheCensus::enrol("census test second", [] { return CacheSize{{}, 5, std::nullopt, 2}; });
    held = 40;
    auto all = CacheCensus::read();
    const auto* first = find(all, "census test first");
    const auto* second = find(all, "census test second");
    ASSERT_TRUE(first && second);
    EXPECT_LT(first, second);  // in the order they enrolled
    EXPECT_EQ(first->bytes, 40u);
    EXPECT_EQ(first->bound, 100u);
    EXPECT_EQ(second->bound, std::nullopt);

    // This reader captures nothing; replacing the first one also leaves the census no reference to
    // the local `held`.
    CacheCensus::enrol("census test first", [] { return CacheSize{{}, 1, 2, 3}; });
    all = CacheCensus::read();
    // Looked up afresh, since assigning to `all` ended the life of what `first` pointed to.
    ASSERT_TRUE(find(all, "census test first"));
    EXPECT_EQ(find(all, "census test first")->bytes, 1u);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const CacheSize& c) { return c.name == "census test first"; }), 1);
}

TEST(CacheCensusTest, TheHeapCountsWhatIsHandedOut) {
    // The sanitizers replace the C library's allocator, whose figures these are.
    if (platform::kAddressSanitizer || platform::kThreadSanitizer) GTEST_SKIP() << "the C library's allocator is replaced";
    const auto before = CacheCensus::heap();
    auto block = std::make_unique<char[]>(8 << 20);
    block[0] = 1;
    const auto after = CacheCensus::heap();
    // A lower bound, as the allocator may count more than the 8 MiB asked for.
    EXPECT_GE(after.inUse, before.inUse + (8u << 20));
    EXPECT_GE(after.held, after.inUse);
}
