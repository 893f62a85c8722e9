/*
 * Exercises the system log: the level taken from a setting, the masking of numbers and message
 * text, the shape of the console line, and sinks joining and leaving while another thread writes.
 * The tests share one system logger, so those that swap it keep a clone first and hand that back
 * at the end. Output is read back through a capture object, a string stream, a pipe laid over
 * standard error or a counting sink. A changed setting reaches the logger when applyLevelSetting
 * runs, which is why the level test calls it after each change.
 */
#include <atomic>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/ostream_sink.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/foundation/tests/ScopedOverrides.h"

using namespace platform;

TEST(Log, TheLevelSettingChoosesWhichLinesAreWritten) {
    // The default, unless the run asks for another level (PELIX_LOG_LEVEL=debug);
    // an earlier test may have handed the log a logger of another level.
    Log::applyLevelSetting();
    // Kept for the last check, which then holds whatever level the run was started with.
    const auto initial = Log::system().level();
    if (!std::getenv("PELIX_LOG_LEVEL")) {
        EXPECT_EQ(initial, spdlog::level::info) << "the default";
    }
    {
        // The override ends with this scope but the logger's level does not: the next block relies
        // on it still being warn when the unknown name is refused.
        platform::testing::ScopedSetting quiet("log.level", "warn");
        Log::applyLevelSetting();
        platform::testing::LogCapture log;
        Log::system().info("a request dump");
        Log::system().warn("a warning");
        EXPECT_EQ(log.text(), "warning a warning\n");
    }
    {
        platform::testing::ScopedSetting bogus("log.level", "loud");
        Log::applyLevelSetting();
        platform::testing::LogCapture log;
        // Applied a second time because the capture did not exist at the first call, and the
        // complaint must be written while it listens.
        Log::applyLevelSetting();
        EXPECT_NE(log.text().find("\"loud\" is no log level"), std::string::npos) << log.text();
        EXPECT_EQ(Log::system().level(), spdlog::level::warn) << "kept as it was";
    }
    Log::applyLevelSetting();
    EXPECT_EQ(Log::system().level(), initial);
}

TEST(Log, EveryLineIsMaskedWhereItIsWrittenWhateverTheLogger) {
    {
        platform::testing::LogCapture log;
        // A phone number keeps its first three and last four digits, and message text is replaced
        // by its length: "hello" becomes "<5 chars>".
        Log::system().warn("user {} sent {}", "13812345678", R"({"sender":"13900000000","txt":"hello"})");
        EXPECT_EQ(log.text(), "warning user 138****5678 sent {\"sender\":\"139****0000\",\"txt\":\"<5 chars>\"}\n");
    }
    // A logger handed in by a caller masks too, and so does a clone of the log.
    auto previous = Log::system().clone("previous");
    // The sink holds a reference to this stream, so the earlier logger has to be back in place
    // before the function returns.
    std::ostringstream lines;
    auto logger = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(lines));
    logger->set_pattern("%v");
    Log::setSystem(logger);
    Log::system().error("id 330102199001011234");
    // A clone shares its source's sinks, so this line lands in the same stream. The card number
    // keeps just its last four digits, the id above its first three as well.
    Log::system().clone("again")->error("card 6222020200001234");
    Log::setSystem(previous);
    EXPECT_EQ(lines.str(), "id 330****1234\ncard ****1234\n");
}

namespace {
// What one line of the system log prints on standard error, written here or in a forked child.
std::string stderrLineOf(bool inChild, const char* text, pid_t& writer) {
    // Holds for the case without a fork; with one, the parent replaces it by the child's id, since
    // a value set in the child would stay in the child's memory.
    writer = ::getpid();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    auto writeLine = [&] {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        Log::system().warn("{}", text);
    };
    if (inChild) {
        // The child has its own descriptor table, so laying the pipe over its standard error
        // leaves the parent's alone and nothing needs restoring.
        const pid_t child = ::fork();
        if (child == 0) {
            writeLine();
            ::_exit(0);
        }
        writer = child;
        // Waiting before reading works because one short line fits in the pipe's buffer; output
        // larger than that buffer would block the child and hang both.
        int status = 0;
        ::waitpid(child, &status, 0);
    } else {
        // In this process the real standard error is saved and put back. That also closes the pipe
        // end standing in for it, without which the read below would never see the end.
        const int saved = ::dup(STDERR_FILENO);
        writeLine();
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[512];
    // read returns 0 once no write end is open any more: the child has ended or standard error is
    // restored, and pipeEnds[1] has just been closed.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    return out;
}
}  // namespace

TEST(Log, TheConsoleLineCarriesTheProcessIdOfTheProcessThatWritesIt) {
    // Group 1 is the process id and group 2 the message; the number after the colon is matched but
    // not captured. The dot does not match a line break, so a second line in the output would fail
    // the match.
    const std::regex shape(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} pelix\[(\d+):\d+\] (.*)\n)");
    std::smatch parts;
    pid_t writer = 0;
    // Kept in a named string because the match results point into it.
    const std::string here = stderrLineOf(false, "from the parent", writer);
    ASSERT_TRUE(std::regex_match(here, parts, shape)) << here;
    EXPECT_EQ(parts[1], std::to_string(writer));
    EXPECT_EQ(parts[2], "from the parent");

    // The child was forked after the parent had written: its lines carry its own id.
    const std::string there = stderrLineOf(true, "from the child", writer);
    ASSERT_TRUE(std::regex_match(there, parts, shape)) << there;
    EXPECT_NE(writer, ::getpid());
    EXPECT_EQ(parts[1], std::to_string(writer));
    EXPECT_EQ(parts[2], "from the child");
}

namespace {
// Counts the lines it is given. The base class holds its mutex around sink_it_, but the test reads
// the counter without that mutex, hence the atomic.
class CountingSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::atomic<int> lines{0};

protected:
    void sink_it_(const spdlog::details::log_msg&) override { ++lines; }
    void flush_() override {}
};
}  // namespace

TEST(Log, ASinkComesAndGoesWhileAnotherThreadWrites) {
    // The phone's request watch joins the log in the middle of a session,
    // while workers write; the log's list of sinks is no place to push onto then.
    auto previous = Log::system().clone("previous");
    // A sink that discards its input keeps the busy writer from flooding the console.
    Log::setSystem(std::make_shared<spdlog::logger>("quiet", std::make_shared<spdlog::sinks::null_sink_mt>()));
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        while (!stop) {
            Log::system().info("line {}", written.load());
            // Counted after the line is written, so the number may lag one line behind; the
            // tolerances below allow for that.
            ++written;
        }
    });
    while (written < 100) std::this_thread::yield();
    for (int round = 0; round < 20; ++round) {
        auto sink = std::make_shared<CountingSink>();
        Log::addSink(sink);
        const int from = written;
        while (written < from + 20) std::this_thread::yield();
        Log::removeSink(sink);
        const int heard = sink->lines;
        // If "from" is 50, the 51st line may have started before the sink joined, so of the 20
        // lines waited for just 19 are sure to reach it.
        EXPECT_GE(heard, 19) << "lines written while it was there";
        const int after = written;
        while (written < after + 20) std::this_thread::yield();
        // Some 20 more lines have been written by now, so a sink still attached would be far above
        // this limit.
        EXPECT_LE(sink->lines, heard + 1) << "at most the line being written as it went";
    }
    // The thread uses locals of this function by reference and has to be joined before they go.
    stop = true;
    writer.join();
    Log::setSystem(previous);
}
