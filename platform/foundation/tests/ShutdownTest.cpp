#include "platform/foundation/Shutdown.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/Dispatch.h"
#include "platform/testing/TestSupport.h"

namespace platform {
namespace {

// What the child process records, line by line; never destroyed.
struct Record {
    std::mutex mutex;
    std::FILE* file = nullptr;
    void line(const char* text) {
        std::lock_guard lock(mutex);
        std::fputs(text, file);
        std::fputc('\n', file);
        std::fflush(file);
    }
};
Record& record() {
    static auto* r = new Record();
    return *r;
}

// A static the workers use, constructed before they start.
struct Witness {
    ~Witness() { record().line("static gone"); }
};

// A worker that turns until its stop, then waits for the main thread once before it ends.
struct Worker {
    std::atomic<bool> stop{false};
    std::thread thread;
    void start(const char* name) {
        thread = std::thread([this, name] {
            while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Dispatch::main().sync([] {});
            record().line(name);
        });
    }
};

TEST(Shutdown, AtExitTheStopsRunLatestFirstAndTheDetachedThreadsEndBeforeTheStatics) {
    const auto file = testing::testHome() / "shutdown.txt";
    if (testing::inAProcessOfItsOwn()) {
        record().file = std::fopen(file.c_str(), "w");
        ASSERT_TRUE(record().file);
        static Witness witness;
        auto* first = new Worker;
        auto* second = new Worker;
        first->start("first stopped");
        second->start("second stopped");
        Shutdown::add("the first worker", [first] {
            first->stop = true;
            Shutdown::join(first->thread);
        });
        Shutdown::add("the second worker", [second] {
            second->stop = true;
            Shutdown::join(second->thread);
        });
        // A stop withdrawn by its owner does not run.
        Shutdown::remove(Shutdown::add("a withdrawn stop", [] { record().line("withdrawn stop ran"); }));
        Shutdown::detach([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            record().line("detached ended");
        });
        std::exit(0);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "second stopped\nfirst stopped\ndetached ended\nstatic gone\n");
}

}  // namespace
}  // namespace platform
