// orderly-exit: starts the workers a program has (the cloud framework's
// permanent threads with their timers and trace log, its one-shot threads,
// the action service, the global and a serial dispatch queue, a detached
// thread) busy with the settings and the log, and returns from main while
// they run. Each of them must be stopped and joined before the statics go:
// a worker that runs after a static it uses is gone says so and ends the
// process with status 3 (the sanitizer builds see the same as a use after
// free). Without arguments it runs that five times, each in a process of
// its own, and fails unless every one ended with 0.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedService.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Shutdown.h"

namespace {

// Trivially destroyed, so that a late worker can still read them.
std::atomic<bool> witnessGone{false};
std::atomic<long> touches{0};

// A static the workers use, constructed before they start as the settings
// are: its destruction marks the point no worker may pass.
struct Witness {
    ~Witness() { witnessGone = true; }
};
Witness& witness() {
    static Witness w;
    return w;
}

// What every worker does on each turn: the settings, the log, the witness.
void touch() {
    if (witnessGone.load()) {
        static const char kLine[] = "orderly-exit: a worker ran after the statics it uses were destroyed\n";
        (void)!::write(2, kLine, sizeof kLine - 1);
        ::_exit(3);
    }
    (void)witness();
    (void)platform::Settings::shared().string("log.level");
    platform::Log::system().debug("orderly-exit: a worker's turn");
    ++touches;
}

void globalTurn() {
    touch();
    platform::Dispatch::global().after(std::chrono::milliseconds(1), globalTurn);
}

void serialTurn(const std::shared_ptr<platform::DispatchQueue>& queue) {
    touch();
    std::weak_ptr<platform::DispatchQueue> weak = queue;
    queue->after(std::chrono::milliseconds(1), [weak] {
        if (auto q = weak.lock()) serialTurn(q);
    });
}

int child() {
    std::string home = (std::filesystem::temp_directory_path() / "pelix-orderly-exit-XXXXXX").string();
    if (!::mkdtemp(home.data())) return 2;
    static std::string kept = home;
    // Registered before any worker starts: it runs after they have ended.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(kept, ec);
    });
    ::setenv("PELIX_HOME", home.c_str(), 1);
    ::setenv("PELIX_LOG_LEVEL", "warn", 0);
    platform::RunLoop::main();
    platform::Settings::shared();
    witness();
    platform::Log::system();

    // The cloud framework: a timer on each permanent thread, a trace line on each turn.
    auto threads = FXThreadManager::shareManager();
    std::vector<std::shared_ptr<FXThread>> permanent{threads->backgroundThread()};
    for (int i = 0; i < 8; ++i) permanent.push_back(threads->normalThread());
    for (auto& thread : permanent)
        thread->post([thread] {
            thread->addTimer(0.001, true, [] {
                touch();
                FXTraceLogMessage(3, __FILE__, __LINE__, __func__, "orderly-exit", "a timer's turn");
            });
        });
    // One-shot threads of the framework that are still busy at the exit.
    for (int i = 0; i < 3; ++i)
        FXThread::detachNewThread([] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (std::chrono::steady_clock::now() < end) {
                touch();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    // A thread of its own, as the game's and the contacts sync's requests have.
    platform::Shutdown::detach([] {
        for (int i = 0; i < 200; ++i) {
            touch();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The queues: the global one, and a serial one kept by a static as services keep theirs.
    platform::Dispatch::global().async(globalTurn);
    static auto serial = platform::Dispatch::serial("orderly-exit");
    serialTurn(serial);
    // The action service, kept by a static too, with an action for no handler.
    static auto service = std::make_shared<DavedService>();
    service->startService();
    auto request = std::make_shared<DavedActionRequest>();
    request->setActionName("orderly-exit");
    service->handleActionRefreshUI(request, nullptr);

    // Every worker busy before the exit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (touches < 500 && std::chrono::steady_clock::now() < end) platform::RunLoop::main().runOnce(std::chrono::milliseconds(1));
    return touches >= 500 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--child") return child();
    for (int run = 1; run <= 5; ++run) {
        char self[] = "--child";
        char* args[] = {argv[0], self, nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) return 2;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return 2;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "orderly-exit: run %d ended with %s %d\n", run, WIFEXITED(status) ? "status" : "signal",
                         WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            return 1;
        }
    }
    std::printf("orderly-exit: 5 runs ended in order\n");
    return 0;
}
