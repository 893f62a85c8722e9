// Signing the MAC2 queries of the wristband top-up: the signature of 10,000
// requests through the client's signParam (sort, blank check, join, MD5, hex)
// against a bare OpenSSL MD5 over the same joined texts.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "bench/harness/Harness.h"
#include "features/life-payments/transit-card/CardCompanyClient.h"

namespace {

constexpr int kQueries = 10000;

platform::Value mac2Query(int i) {
    const std::string n = std::to_string(100000 + i);
    return platform::Value{{"channel", "vqk"},
                           {"platform", "iOS"},
                           {"time", "20170312" + n},
                           {"optype", "01"},
                           {"cardid", "31000001" + std::string("00") + n},
                           {"cardseq", n},
                           {"amt", "00000000000100000001000000" + n},
                           {"ka", "0100"},
                           {"rand", "1A2B" + n.substr(2)},
                           {"mac1", "C0FFEE" + n.substr(4)},
                           {"cardvaldate", "20301231"},
                           {"orderid", "LB2017" + n},
                           {"sign", ""}};
}

// The signed text as signParam builds it: the values by ascending key.
std::string joined(const platform::Value& q) {
    const char* order[] = {"amt", "cardid", "cardseq", "cardvaldate", "channel", "ka", "mac1", "optype", "orderid", "platform", "rand", "time"};
    std::string text;
    for (const char* key : order) {
        if (!text.empty()) text += "=;";
        text += q[key].get<std::string>();
    }
    return text;
}

void SignParam(benchmark::State& state) {
    std::vector<platform::Value> queries;
    for (int i = 0; i < kQueries; ++i) queries.push_back(mac2Query(i));
    for (auto _ : state)
        for (const auto& q : queries) benchmark::DoNotOptimize(CardCompanyClient::signParam(q));
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void RawMd5(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < kQueries; ++i) texts.push_back(joined(mac2Query(i)));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state)
        for (const auto& t : texts) {
            EVP_Digest(t.data(), t.size(), digest, &length, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(digest);
        }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

}  // namespace

BENCHMARK(SignParam)->Unit(benchmark::kMillisecond);
BENCHMARK(RawMd5)->Unit(benchmark::kMillisecond);
PELIX_BENCH_PAIR(SignParam, RawMd5, "10,000 MAC2 queries signed through signParam", "bare OpenSSL MD5 over the same joined texts");
PELIX_BENCH_MAIN();
