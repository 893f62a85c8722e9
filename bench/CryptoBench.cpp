// Triple DES (ECB, PKCS#7) and Base64 of 1 KiB: what the message path does to
// every request body.
#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"

using namespace platform;

static void BM_TripleDesAndBase64Of1KiB(benchmark::State& state) {
    const Bytes key = Cipher::keyFromText("green lamps shine softly", 24).value();
    const Bytes body(1024, 0x5A);
    for (auto _ : state) {
        std::string text = Base64::encode(Cipher::encrypt({}, key, body).value());
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(body.size()));
}
BENCHMARK(BM_TripleDesAndBase64Of1KiB);

PELIX_BENCH_MAIN();
