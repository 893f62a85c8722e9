// A task posted to the main run loop and run there: every server reply and
// every hand-back from a worker pays this.
#include <atomic>

#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;

static void BM_PostAndRunOnMainLoop(benchmark::State& state) {
    auto& loop = RunLoop::main();
    for (auto _ : state) {
        bool ran = false;
        loop.post([&] { ran = true; });
        loop.runUntil([&] { return ran; });
    }
}
BENCHMARK(BM_PostAndRunOnMainLoop);

static void BM_WorkerHandsBackToMainLoop(benchmark::State& state) {
    auto& loop = RunLoop::main();
    for (auto _ : state) {
        std::atomic<bool> ran{false};
        Dispatch::global().async([&] { Dispatch::main().async([&] { ran = true; }); });
        loop.runUntil([&] { return ran.load(); });
    }
}
BENCHMARK(BM_WorkerHandsBackToMainLoop);

int main(int argc, char** argv) {
    RunLoop::main();  // this thread is the main thread
    return pelix::bench::run(argc, argv);
}
