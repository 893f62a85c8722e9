// 1,000 wallet requests built and signed (HEAD with its device fingerprint,
// BODY, clean-up, HMAC-SHA1 signature, envelope), against bare OpenSSL
// HMAC-SHA1 over the same texts.
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "RuvexSession/RuvexSession.h"
#include "platform/foundation/Settings.h"

namespace {

class Builder : public RuvexSession {
public:
    std::string build(int i) {
        return buildRequest({2203016, {serialElement(), {"SERVICEID", "service " + std::to_string(i)}}});
    }
    std::string signedText(int i) {
        std::string request = build(i);
        auto from = request.find("<ROOT>") + 6;
        return request.substr(from, request.find("<SIGNATURE>") - from);
    }
};

}  // namespace

static void BM_BuildAndSign1000(benchmark::State& state) {
    Builder session;
    session.setM_username("13800000000");
    session.setM_sessionid("WS1");
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(session.build(i));
}
BENCHMARK(BM_BuildAndSign1000)->Unit(benchmark::kMillisecond);

static void BM_BareHmacSha1Over1000(benchmark::State& state) {
    Builder session;
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) texts.push_back(session.signedText(i));
    std::string key = platform::Settings::shared().string("wallet.signing_key");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state)
        for (const auto& text : texts)
            benchmark::DoNotOptimize(HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
                                          reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest,
                                          &length));
}
BENCHMARK(BM_BareHmacSha1Over1000)->Unit(benchmark::kMillisecond);

PELIX_BENCH_PAIR(BM_BuildAndSign1000, BM_BareHmacSha1Over1000, "1,000 wallet requests built and signed", "bare OpenSSL HMAC-SHA1 over the same texts");
PELIX_BENCH_MAIN();
