#include "platform/testing/SmallFilesystem.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <spawn.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/testing/TestSupport.h"

extern char** environ;

namespace platform::testing {
namespace {
namespace fs = std::filesystem;

// errno of adding `bytes` to `path` (made when missing), or 0.
int writeError(const fs::path& path, std::size_t bytes = 1) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const std::string data(bytes, 'x');
    const bool wrote = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    const int error = wrote ? 0 : errno;
    ::close(fd);
    return error;
}

TEST(SmallFilesystem, IsTheSandboxRootOfTheTestAlone) {
    const bool inside = onASmallFilesystem(3u << 20);
    if (!inside) {
        // The test's own process never sees what the child wrote.
        if (!::testing::Test::IsSkipped()) {
            EXPECT_FALSE(fs::exists(testHome() / "written-inside"));
        }
        return;
    }
    struct statfs st {};
    ASSERT_EQ(::statfs(SmallFilesystem::root().c_str(), &st), 0);
    EXPECT_EQ(st.f_type, TMPFS_MAGIC);
    EXPECT_EQ(static_cast<std::uintmax_t>(st.f_blocks) * st.f_bsize, 3u << 20);
    EXPECT_EQ(SmallFilesystem::root(), testHome());
    EXPECT_EQ(writeError(testHome() / "written-inside"), 0);
    // A restart of the program finds the same filesystem and what was written on it.
    EXPECT_EQ(runTestInChildProcess("SmallFilesystemRestart.FindsWhatWasWritten"), 0);
}

TEST(SmallFilesystemRestart, FindsWhatWasWritten) {
    if (!isChildProcess() || !SmallFilesystem::active()) return;
    struct statfs st {};
    ASSERT_EQ(::statfs(SmallFilesystem::root().c_str(), &st), 0);
    EXPECT_EQ(st.f_type, TMPFS_MAGIC);
    EXPECT_TRUE(fs::exists(testHome() / "written-inside"));
}

TEST(SmallFilesystem, FilledTakesNoByteAndNoFileUntilUnfilled) {
    if (!onASmallFilesystem()) return;
    ASSERT_EQ(writeError(testHome() / "before"), 0);
    ASSERT_TRUE(SmallFilesystem::fill());
    EXPECT_EQ(SmallFilesystem::freeBytes(), 0u);
    EXPECT_EQ(writeError(testHome() / "before", 8192), ENOSPC);  // more into a file that is there
    EXPECT_EQ(writeError(testHome() / "new"), ENOSPC);     // a new file
    SmallFilesystem::unfill();
    EXPECT_GT(SmallFilesystem::freeBytes(), 3u << 20);
    EXPECT_EQ(writeError(testHome() / "new"), 0);
}

TEST(SmallFilesystem, ReadOnlyStopsRootAndWritableAgainLetsHimWrite) {
    if (!onASmallFilesystem()) return;
    ASSERT_EQ(::geteuid(), 0u);  // root in the namespace: no permission would stop this process
    ASSERT_EQ(writeError(testHome() / "kept"), 0);
    EXPECT_FALSE(Files::onReadOnlyDisk(testHome()));
    ASSERT_TRUE(SmallFilesystem::makeReadOnly());
    EXPECT_TRUE(Files::onReadOnlyDisk(testHome()));
    EXPECT_EQ(writeError(testHome() / "kept"), EROFS);
    EXPECT_EQ(writeError(testHome() / "new"), EROFS);
    std::ifstream kept(testHome() / "kept");
    std::string text;
    EXPECT_TRUE(std::getline(kept, text));
    EXPECT_EQ(text, "x");  // still readable
    ASSERT_TRUE(SmallFilesystem::makeWritable());
    EXPECT_EQ(writeError(testHome() / "new"), 0);
}

// Reached only from the test below, in a process that may make no user namespace.
TEST(SmallFilesystemRefused, Tries) {
    if (!isChildProcess() || !std::getenv("PELIX_TEST_NO_NAMESPACES")) return;
    if (!onASmallFilesystem()) return;
    ADD_FAILURE() << "a small filesystem was made where no namespace can be";
}

// Runs SmallFilesystemRefused.Tries in a user namespace that may have none
// inside it; gives its exit status, and whether it said it was skipped.
int runWhereNoNamespaceCanBeMade(bool ci, bool& skipped) {
    const auto report = testRunFolder("refused") / (ci ? "ci.json" : "plain.json");
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {
        "unshare", "--user", "--map-root-user", "sh", "-c",
        "echo 0 > /proc/sys/user/max_user_namespaces && exec \"$0\" \"$@\"", exe,
        "--gtest_filter=SmallFilesystemRefused.Tries", "--gtest_output=json:" + report.string()};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("CI=") && !std::string_view(*e).starts_with("PELIX_TEST_SMALL_FILESYSTEM="))
            env.emplace_back(*e);
    env.emplace_back("PELIX_TEST_CHILD=1");
    env.emplace_back("PELIX_KEEP_TEST_HOME=1");
    env.emplace_back("PELIX_TEST_NO_NAMESPACES=1");
    if (ci) env.emplace_back("CI=true");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Its own report says what happened; its output would read as this test's (a skip).
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "unshare", &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(report);
    std::stringstream json;
    json << in.rdbuf();
    skipped = json.str().find("\"SKIPPED\"") != std::string::npos;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SmallFilesystem, WithoutANamespaceSkipsSayingWhyAndUnderCiFails) {
    if (!onASmallFilesystem()) return;  // only where namespaces work can one be refused
    bool skipped = false;
    EXPECT_EQ(runWhereNoNamespaceCanBeMade(false, skipped), 0);
    EXPECT_TRUE(skipped);
    EXPECT_NE(runWhereNoNamespaceCanBeMade(true, skipped), 0);
    EXPECT_FALSE(skipped);
}

}  // namespace
}  // namespace platform::testing
