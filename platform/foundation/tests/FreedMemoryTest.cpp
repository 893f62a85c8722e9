#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/FreedMemory.h"
#include "platform/foundation/Sanitizers.h"

namespace {

double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> kb) return kb / 1024.0;
    return 0;
}

}  // namespace

// Blocks freed below one that lives stay resident until they are given back.
TEST(FreedMemoryTest, FreedHeapBlocksBelowALiveOneLeaveTheResidentSet) {
    // The sanitizers replace the C library's allocator, whose figures these are.
    if (platform::kAddressSanitizer || platform::kThreadSanitizer) GTEST_SKIP() << "the C library's allocator is replaced";
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 800; ++i) {
        blocks.emplace_back(new char[64 * 1024]);
        std::memset(blocks.back().get(), 1, 64 * 1024);  // touched: resident
    }
    auto above = std::make_unique<char[]>(64);  // holds the heap's top in place
    const double filled = residentMB();
    blocks.clear();
    const double freed = residentMB();
    platform::giveFreedMemoryBack();
    const double given = residentMB();
    EXPECT_LT(given, freed - 20) << filled << " MB filled, " << freed << " freed, " << given << " given back";
    above[0] = 1;
}
