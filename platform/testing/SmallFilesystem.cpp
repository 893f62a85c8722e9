#include "platform/testing/SmallFilesystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Sanitizers.h"
#include "platform/foundation/SmallDisk.h"
#include "platform/testing/TestSupport.h"

extern char** environ;

namespace platform::testing {
namespace fs = std::filesystem;

namespace {

constexpr const char* kActive = "PELIX_TEST_SMALL_FILESYSTEM";
constexpr unsigned kInodes = 2048;

// What the forked child reports through the pipe when a step before exec fails.
struct SetupFailure {
    int step = 0;
    int error = 0;
};

const char* const kSteps[] = {"unshare(CLONE_NEWUSER | CLONE_NEWNS)", "writing /proc/self/setgroups",
                              "writing /proc/self/uid_map", "writing /proc/self/gid_map",
                              "making the mounts private", "mounting the tmpfs", "starting the test program"};

// Between fork and exec only system calls: the parent has threads.
bool writeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

[[noreturn]] void failStep(int pipe, int step) {
    SetupFailure failure{step, errno};
    [[maybe_unused]] auto n = ::write(pipe, &failure, sizeof failure);
    ::_exit(127);
}

bool ciRun() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// ThreadSanitizer gives every process a thread of its own, the forked child
// too, and the kernel makes no user namespace for a process with threads:
// there these tests cannot run anywhere, and the normal build runs them.
constexpr bool kThreadsOfItsOwn = platform::kThreadSanitizer;

}  // namespace

bool SmallFilesystem::active() { return std::getenv(kActive) != nullptr; }

fs::path SmallFilesystem::root() { return testHome(); }

bool onASmallFilesystem(std::uintmax_t bytes) {
    if (SmallFilesystem::active()) return true;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string fullName = std::string(test->test_suite_name()) + "." + test->name();

    // Everything the child needs, made before the fork.
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + fullName;
    std::string exeArg = exe;
    char* argv[] = {exeArg.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("PELIX_TEST_CHILD=1");
    env.emplace_back("PELIX_KEEP_TEST_HOME=1");
    env.emplace_back(std::string(kActive) + "=" + std::to_string(bytes));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string uidMap = "0 " + std::to_string(::geteuid()) + " 1\n";
    const std::string gidMap = "0 " + std::to_string(::getegid()) + " 1\n";
    const std::string home = testHome().string();
    const std::string options =
        "size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(kInodes) + ",mode=0700";

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (pid == 0) {
        ::close(report[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // no orphan when the test program is killed
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) failStep(report[1], 0);
        if (!writeFile("/proc/self/setgroups", "deny")) failStep(report[1], 1);
        if (!writeFile("/proc/self/uid_map", uidMap)) failStep(report[1], 2);
        if (!writeFile("/proc/self/gid_map", gidMap)) failStep(report[1], 3);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) failStep(report[1], 4);
        if (::mount("pelix-small", home.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            failStep(report[1], 5);
        ::execve(exe.c_str(), argv, envp.data());
        failStep(report[1], 6);
    }
    ::close(report[1]);
    SetupFailure failure;
    ssize_t got;
    do got = ::read(report[0], &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof failure)) {
        const std::string why = std::string("no small filesystem: ") + kSteps[failure.step] + " failed (" +
                                std::strerror(failure.error) + "), so this test cannot run here";
        const bool sanitizerThread = kThreadsOfItsOwn && failure.step == 0 && failure.error == EINVAL;
        if (ciRun() && !sanitizerThread)
            ADD_FAILURE() << why << "; under CI a test that cannot run fails";
        else
            [&] {
                GTEST_SKIP() << why
                             << (sanitizerThread ? " (under ThreadSanitizer: its thread is one too many)" : "");
            }();
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed on its small filesystem (status " << status << ")";
    return false;
}

bool SmallFilesystem::fill() {
    if (auto why = SmallDisk::fill(root())) {
        ADD_FAILURE() << *why;
        return false;
    }
    return true;
}

void SmallFilesystem::unfill() {
    auto why = SmallDisk::unfill(root());
    EXPECT_FALSE(why) << *why;
}

namespace {
bool remount(bool readOnly) {
    auto why = SmallDisk::remount(SmallFilesystem::root(), readOnly);
    if (!why) return true;
    ADD_FAILURE() << *why;
    return false;
}
}  // namespace

bool SmallFilesystem::makeReadOnly() { return remount(true); }

bool SmallFilesystem::makeWritable() { return remount(false); }

std::uintmax_t SmallFilesystem::freeBytes() { return SmallDisk::freeBytes(root()); }

}  // namespace platform::testing
