#pragma once
// What the program's memory caches hold: each shared cache enrols itself once
// with a way to read its size in bytes and its bound, so that what grows over
// a long session can be told apart cache by cache (the phone's "caches"
// command prints them).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CacheSize {
    std::string name;
    std::size_t bytes = 0;
    std::optional<std::size_t> bound;  // nothing: it has none
    std::size_t entries = 0;
};

class CacheCensus {
public:
    // `read` is called on the main thread, for as long as the process runs;
    // a second enrolment under the same name replaces the first.
    static void enrol(const std::string& name, std::function<CacheSize()> read);
    // Every enrolled cache, in the order they enrolled.
    static std::vector<CacheSize> read();
    // The C library's heap: bytes handed out, and bytes it holds from the system.
    struct Heap {
        std::size_t inUse = 0, held = 0;
    };
    static Heap heap();
};

}  // namespace platform
