#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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

bool isChildProcess() { return std::getenv("PELIX_TEST_CHILD") != nullptr; }

int runTestInChildProcess(const std::string& fullTestName) {
    std::string filter = "--gtest_filter=" + fullTestName;
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {exe.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("PELIX_TEST_CHILD=1");
    env.emplace_back("PELIX_KEEP_TEST_HOME=1");  // the home is the parent's to remove
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform::testing

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string pattern;
    if (platform::testing::isChildProcess() && std::getenv("PELIX_HOME")) {
        pattern = std::getenv("PELIX_HOME");  // a second process of a test shares its sandbox
    } else {
        pattern = (fs::temp_directory_path() / "pelix-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 2;
        ::setenv("PELIX_HOME", pattern.c_str(), 1);
    }
    platform::testing::homeStorage() = pattern;
    platform::RunLoop::main();  // this thread is the main thread

    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();

    if (!std::getenv("PELIX_KEEP_TEST_HOME")) {
        std::error_code ec;
        fs::remove_all(pattern, ec);
    }
    // The framework's worker threads run for the life of the process, as on
    // the phone; ending without static destructors keeps them from touching
    // objects that are already gone. Leaks are still looked for.
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(rc);
}
