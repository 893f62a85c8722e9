/*
 * Supplies main for the test executables, with helpers to wait, make scratch folders and run one
 * test again in a second process. main settles the sandbox root first, stores it in homeStorage
 * and then runs the tests; testHome and the paths built on it read that stored value. A child is
 * this same binary, started with a filter for one test and PELIX_TEST_CHILD in its environment, so
 * it takes over its parent's sandbox. The kill rounds rest on that sharing: the child appends the
 * number of each finished write to a file in the sandbox, and the parent reads it to decide when
 * to kill and what to check.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/ProcessExit.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/XmlLibrary.h"
#include "platform/testing/TestSupport.h"

namespace platform::testing {
namespace {
// Empty until main assigns it, so testHome gives a usable path inside tests but not in static
// initialisers.
std::filesystem::path& homeStorage() {
    static std::filesystem::path home;
    return home;
}
}  // namespace

std::filesystem::path testHome() { return homeStorage(); }

bool waitFor(const std::function<bool()>& done, RunLoop::Duration timeout) {
    return RunLoop::main().runUntil(done, timeout);
}

namespace {
// Counts the tests started in this process: each run of a test has its own number.
struct TestRuns : ::testing::EmptyTestEventListener {
    static inline std::atomic<long> started{0};
    void OnTestStart(const ::testing::TestInfo&) override { ++started; }
};
}  // namespace

std::filesystem::path testRunFolder(const std::string& name) {
    // The first test started in a process gets runs/1/name; a repeat of it comes later in the
    // count and so gets a folder with a higher number.
    auto dir = testHome() / "runs" / std::to_string(TestRuns::started.load()) / name;
    std::filesystem::create_directories(dir);
    return dir;
}

bool isChildProcess() { return std::getenv("PELIX_TEST_CHILD") != nullptr; }

int startTestInChildProcess(const std::string& fullTestName) {
    std::string filter = "--gtest_filter=" + fullTestName;
    // The link gives the full path of the running binary, whatever the working directory or the
    // way it was started.
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {exe.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    // Copying the whole environment also passes on PELIX_HOME, which is how the child finds the
    // sandbox.
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("PELIX_TEST_CHILD=1");
    env.emplace_back("PELIX_KEEP_TEST_HOME=1");  // the home is the parent's to remove
    // The pointers are taken only once env is complete: a vector that grows moves its strings, and
    // a short string keeps its text inside itself, so earlier pointers would dangle.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // The child is not waited for here. Whoever gets the pid must reap it with waitpid.
    if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

bool inAProcessOfItsOwn() {
    // The child runs this same test body again, and this line is what stops it from starting a
    // child of its own.
    if (isChildProcess()) return true;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    EXPECT_EQ(runTestInChildProcess(std::string(test->test_suite_name()) + "." + test->name()), 0)
        << "the test failed in its own process";
    return false;
}

// A failed start, a failed wait and a death by signal all give -1, so a crash is never taken for
// the 0 of a passed test.
int runTestInChildProcess(const std::string& fullTestName) {
    pid_t pid = startTestInChildProcess(fullTestName);
    if (pid < 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {
std::filesystem::path acknowledgements() { return testHome() / "restart-acknowledged"; }

// The last number in the file wins. A missing or empty file gives 0, which means that nothing has
// been acknowledged yet.
long lastAcknowledged() {
    std::ifstream in(acknowledgements());
    long n = 0, last = 0;
    while (in >> n) last = n;
    return last;
}
}  // namespace

void acknowledgeWrite(long n) {
    // One short append per write: whole lines, even when the process is killed.
    static int fd = ::open(acknowledgements().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    std::string line = std::to_string(n) + "\n";
    // A write that could not be recorded ends the child at once; going on would leave the file
    // behind what the store holds.
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
}

std::string restartRecordText(long n) {
    std::string text = "write " + std::to_string(n) + ":";
    // The same n gives the same text in parent and child. The + 1 lets n = 0 start from 1, since
    // shifting and xoring zero would stay at zero.
    std::uint64_t x = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull + 1;
    // The text ends at 4096 characters in total: "write 7:" takes 8, so 4088 letters follow.
    while (text.size() < 4096) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        text += static_cast<char>('a' + x % 26);
    }
    return text;
}

bool childShouldGoOn() {
    // The minute runs from the first call in this process, not from its start.
    static const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    return std::chrono::steady_clock::now() < end;
}

// Each round clears the acknowledgements, starts a child, waits for its writes, kills and reaps
// it, and then hands the last number to check.
void killDuringWrites(const std::string& childTest, int kills, const std::function<void(long)>& check) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        std::error_code ec;
        // This must come before the start, or the numbers of the previous child would satisfy the
        // wait below at once. The error code lets the first round go on when there is no file yet.
        std::filesystem::remove(acknowledgements(), ec);
        pid_t pid = startTestInChildProcess(childTest);
        ASSERT_GT(pid, 0);
        // After a few writes, then somewhere inside the next ones.
        const long writes = 1 + static_cast<long>(random() % 5);
        // The target is 1 to 5 writes and the extra delay 0 to 2999 microseconds, so the kills
        // land at different points of a write.
        const auto delay = std::chrono::microseconds(random() % 3000);
        bool wrote = RunLoop::main().runUntil([&] { return lastAcknowledged() >= writes; }, std::chrono::seconds(60));
        const auto killAt = std::chrono::steady_clock::now() + delay;
        RunLoop::main().runUntil([&] { return std::chrono::steady_clock::now() >= killAt; });
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Asserted only after the kill and the waitpid, because a failed assertion returns from
        // here and would leave the child running.
        ASSERT_TRUE(wrote) << childTest << " acknowledged no write";
        ASSERT_TRUE(WIFSIGNALED(status)) << childTest << " ended by itself";
        // The child has been reaped, so the file can no longer grow and this number is final.
        check(lastAcknowledged());
        // A fatal failure inside check returns only from check, so it is looked for here to end
        // the rounds.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Looks at this folder alone, not below it. A folder that is missing or cannot be read gives an
// empty list.
std::vector<std::filesystem::path> temporaryFilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().find(".tmp-") != std::string::npos) out.push_back(it->path());
    return out;
}

}  // namespace platform::testing

int main(int argc, char** argv) {
    platform::prepareXmlLibrary();  // before a test's stand-in threads and the main thread parse
    namespace fs = std::filesystem;
    std::string pattern;
    if (platform::testing::isChildProcess() && std::getenv("PELIX_HOME")) {
        pattern = std::getenv("PELIX_HOME");  // a second process of a test shares its sandbox
    } else {
        // mkdtemp replaces the X's in place, so pattern then holds the real folder name that is
        // exported, stored and later removed.
        pattern = (fs::temp_directory_path() / "pelix-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 2;
        ::setenv("PELIX_HOME", pattern.c_str(), 1);
    }
    platform::testing::homeStorage() = pattern;
    platform::RunLoop::main();  // this thread is the main thread

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new platform::testing::TestRuns);
    int rc = RUN_ALL_TESTS();

    // Children are started with this variable set, so the parent still finds its sandbox after
    // they end. Errors while removing are ignored and leave the exit code alone.
    if (!std::getenv("PELIX_KEEP_TEST_HOME")) {
        std::error_code ec;
        fs::remove_all(pattern, ec);
        fs::remove_all(pattern + ".keys", ec);  // the device keys kept beside the sandbox
    }
    // The framework's worker threads run for the life of the process, as on
    // the phone; ending without static destructors keeps them from touching
    // objects that are already gone. Leaks are still looked for.
    platform::ProcessExit::endNow(rc);
}
