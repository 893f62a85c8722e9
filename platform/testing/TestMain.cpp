#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestSupport.h"

namespace platform::testing {
namespace {
std::filesystem::path& homeStorage() {
    static std::filesystem::path home;
    return home;
}
}  // namespace

std::filesystem::path testHome() { return homeStorage(); }

}  // namespace platform::testing

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "pelix-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    platform::testing::homeStorage() = pattern;
    ::setenv("PELIX_HOME", pattern.c_str(), 1);
    platform::RunLoop::main();  // this thread is the main thread

    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();

    if (!std::getenv("PELIX_KEEP_TEST_HOME")) {
        std::error_code ec;
        fs::remove_all(pattern, ec);
    }
    return rc;
}
