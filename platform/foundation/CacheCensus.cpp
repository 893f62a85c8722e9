/*
 * Keeps one process-wide list of named size readers behind a mutex, and reports by calling a copy
 * of that list.
 */
#include "platform/foundation/CacheCensus.h"

#include <malloc.h>

#include <mutex>
#include <utility>

namespace platform {
namespace {

struct Enrolled {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::function<CacheSize()>>> readers;
};

Enrolled& enrolled() {
    static auto* all = new Enrolled();  // read until the process ends
    return *all;
}

}  // namespace

void CacheCensus::enrol(const std::string& name, std::function<CacheSize()> read) {
    auto& all = enrolled();
    std::lock_guard lock(all.mutex);
    // A known name keeps its place, so the order stays that of the first enrolments.
    for (auto& [known, reader] : all.readers)
        if (known == name) {
            reader = std::move(read);
            return;
        }
    all.readers.emplace_back(name, std::move(read));
}

std::vector<CacheSize> CacheCensus::read() {
    std::vector<std::pair<std::string, std::function<CacheSize()>>> readers;
    {
        auto& all = enrolled();
        std::lock_guard lock(all.mutex);
        readers = all.readers;
    }
    // Read outside the lock: a cache's reader takes its own.
    std::vector<CacheSize> sizes;
    for (const auto& [name, reader] : readers) {
        CacheSize size = reader();
        // The enrolled name replaces whatever name the reader filled in.
        size.name = name;
        sizes.push_back(std::move(size));
    }
    return sizes;
}

CacheCensus::Heap CacheCensus::heap() {
    // glibc counts directly mapped blocks apart from its arenas, so both sums add them: 10 MB used
    // of a 12 MB arena plus 5 MB mapped give 15 in use and 17 held.
    const struct mallinfo2 info = ::mallinfo2();
    return Heap{info.uordblks + info.hblkhd, info.arena + info.hblkhd};
}

}  // namespace platform
