#pragma once
// What every fuzz target shares: a sandbox root of its own on a memory file
// system where there is one, the system log off, and the main run loop on
// the fuzzing thread.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

namespace pelix_fuzz {

inline void setUp() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string home = (base / "pelix-fuzz-XXXXXX").string();
    if (!::mkdtemp(home.data())) std::abort();
    // The run's folder goes with a normal end; a crash keeps it for a look.
    static std::string kept;
    kept = home;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(kept, ignored);
    });
    ::setenv("PELIX_HOME", home.c_str(), 1);
    ::setenv("PELIX_LOG_LEVEL", "off", 0);
    platform::Log::applyLevelSetting();
    platform::RunLoop::main();
}

// A folder emptied for each input.
inline std::filesystem::path freshDir(const std::string& name) {
    auto dir = platform::Files::tmpDir() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// A store's file holding the input, alone in its folder, as a store finds it at start.
inline std::filesystem::path storeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    auto file = freshDir("store") / name;
    platform::Files::writeAtomically(file, data, size);
    return file;
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An invariant that does not hold: a finding.
inline void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace pelix_fuzz

#define PELIX_FUZZ_SET_UP                                           \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {            \
        pelix_fuzz::setUp();                                        \
        return 0;                                                   \
    }
