// Signing the MAC2 queries of the wristband top-up: the signature of 10,000
// requests through the client's signParam (sort, blank check, join, MD5, hex)
// against the same steps on the standard library and OpenSSL.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/harness/Harness.h"
#include "features/life-payments/transit-card/CardCompanyClient.h"
#include "platform/foundation/Value.h"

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

void SignParam(benchmark::State& state) {
    std::vector<platform::Value> queries;
    for (int i = 0; i < kQueries; ++i) queries.push_back(mac2Query(i));
    for (auto _ : state)
        for (const auto& q : queries) benchmark::DoNotOptimize(CardCompanyClient::signParam(q));
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// The same work on the bare libraries: the entries sorted by key, the blank
// values left out, the rest joined, MD5 and upper-case hex.
std::string rawSign(const platform::Value& q) {
    std::vector<std::pair<const std::string*, const platform::Value*>> entries;
    entries.reserve(q.size());
    for (auto it = q.begin(); it != q.end(); ++it) entries.emplace_back(&it.key(), &it.value());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    std::string text;
    for (const auto& [key, value] : entries) {
        const std::string& v = value->template get_ref<const std::string&>();
        if (v.find_first_not_of(" \t") == std::string::npos) continue;
        if (!text.empty()) text += "=;";
        text += v;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Fetched once, as the client keeps its digest: a fetch a call is work ours does not do.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_Digest(text.data(), text.size(), digest, &length, md5, nullptr);
    static const char hex[] = "0123456789ABCDEF";
    std::string out(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 15];
    }
    return out;
}

void RawMd5(benchmark::State& state) {
    std::vector<platform::Value> queries;
    for (int i = 0; i < kQueries; ++i) queries.push_back(mac2Query(i));
    // Both sides give the same signatures.
    for (int i = 0; i < kQueries; i += 997)
        if (rawSign(queries[i]) != CardCompanyClient::signParam(queries[i])) state.SkipWithError("signatures differ");
    for (auto _ : state)
        for (const auto& q : queries) benchmark::DoNotOptimize(rawSign(q));
    state.SetItemsProcessed(state.iterations() * kQueries);
}

}  // namespace

BENCHMARK(SignParam)->Unit(benchmark::kMillisecond);
BENCHMARK(RawMd5)->Unit(benchmark::kMillisecond);
PELIX_BENCH_PAIR(SignParam, RawMd5, "10,000 MAC2 queries signed through signParam", "the same sort, join and MD5 on std::sort and OpenSSL");
PELIX_BENCH_MAIN();
