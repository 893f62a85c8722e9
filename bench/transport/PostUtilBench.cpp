// 1,000 requests through the message sender to the loopback message-port
// stand-in: requests per second, and the main thread's CPU time per request
// (envelope, cipher, reply parsing and the callback; the stand-in and the HTTP
// client's own thread are not counted).
#include <ctime>
#include <functional>

#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "app/transport/PostUtil.h"
#include "messages/account/GetSmsCode121.pb.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using namespace platform;

namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

static void BM_PostUtilRoundTrips(benchmark::State& state) {
    sandbox::MsgPortStandIn server;
    server.start();
    overrideSetting("transport.server_base_url", server.baseUrl());
    overrideSetting("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
    const Bytes request = GetSmsCode::builder().setCellphone("13800000000").build()->data();
    const int batch = static_cast<int>(state.range(0));
    double mainThreadCpu = 0;
    for (auto _ : state) {
        int done = 0;
        double start = threadCpuSeconds();
        // One request after the other over a kept-alive connection, as a screen sends them.
        std::function<void()> next = [&] {
            PostUtil::create()->newMsgTypeContentCallBack("1.2.1", request, [&](const Value*, const std::string&) {
                if (++done < batch) next();
            });
        };
        next();
        RunLoop::main().runUntil([&] { return done == batch; }, std::chrono::minutes(2));
        mainThreadCpu += threadCpuSeconds() - start;
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["main_thread_cpu_us_per_request"] =
        benchmark::Counter(mainThreadCpu * 1e6 / static_cast<double>(state.iterations() * batch));
    server.stop();
}
BENCHMARK(BM_PostUtilRoundTrips)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    RunLoop::main();
    return pelix::bench::run(argc, argv);
}
