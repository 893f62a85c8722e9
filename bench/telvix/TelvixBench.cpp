// The TV module's readers and cipher against the bare libraries: a
// 500-entry catalogue reply through the XML-to-dictionary reader against a
// bare libxml2 parse, and the request cipher (AES-128-CBC, upper-case hex)
// of a 4 KB record against raw OpenSSL EVP with a hex loop, and the guide
// records of a seven-day reply of 60 programmes a day against a bare
// nlohmann-json parse of the same bytes.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "bench/harness/Harness.h"
#include "TelvixLibrary/crypto/SecurityUtil.h"
#include "TelvixLibrary/live/TVStationDetail.h"
#include "TelvixLibrary/net/HTXMLParserResponseSerializer.h"
#include "platform/foundation/Settings.h"

namespace {

std::string catalogue() {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><catalogue version="3" total="500">)";
    for (int i = 0; i < 500; ++i) {
        auto n = std::to_string(i);
        xml += "<item id=\"" + n + "\" type=\"film\"><name>影片 " + n + "</name><director>导演 " + n +
               "</director><year>2016</year><duration>5400</duration><poster>https://img.example/p/" + n +
               ".jpg</poster><playUrl>https://media.example/v/" + n + ".m3u8</playUrl><score>8." + n.substr(0, 1) +
               "</score><tags><tag>剧情</tag><tag>爱情</tag></tags></item>";
    }
    return xml + "</catalogue>";
}

void BM_ReadCatalogueOf500(benchmark::State& state) {
    const auto xml = catalogue();
    for (auto _ : state) {
        auto dict = HTXMLParserResponseSerializer::dictionaryForXMLData(xml);
        benchmark::DoNotOptimize(dict);
    }
}
BENCHMARK(BM_ReadCatalogueOf500)->Unit(benchmark::kMillisecond);

void BM_BareLibxml2Parse(benchmark::State& state) {
    const auto xml = catalogue();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", 0);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(BM_BareLibxml2Parse)->Unit(benchmark::kMillisecond);

std::string record() {
    std::string text = R"({"uid":"1000000000000731","records":[)";
    while (text.size() < 4000) text += R"({"programeId":"1234","channelUuid":"1234","start":"20170305081502"},)";
    text.back() = ']';
    return text + "}";
}

void BM_EncryptAESDataOf4KB(benchmark::State& state) {
    const auto text = record();
    for (auto _ : state) benchmark::DoNotOptimize(SecurityUtil::encryptAESData(text));
}
BENCHMARK(BM_EncryptAESDataOf4KB)->Unit(benchmark::kMicrosecond);

void BM_RawEvpAesCbcAndHexOf4KB(benchmark::State& state) {
    const auto text = record();
    auto& settings = platform::Settings::shared();
    std::string key = settings.string("telvix.aes_key"), iv = settings.string("telvix.aes_iv");
    key.resize(16, '\0');
    iv.resize(16, '\0');
    std::vector<unsigned char> out(text.size() + 16);
    static const char digits[] = "0123456789ABCDEF";
    for (auto _ : state) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0, m = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data()));
        EVP_EncryptUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
        EVP_EncryptFinal_ex(ctx, out.data() + n, &m);
        EVP_CIPHER_CTX_free(ctx);
        std::string hex;
        hex.reserve(static_cast<std::size_t>(n + m) * 2);
        for (int i = 0; i < n + m; ++i) hex += {digits[out[i] >> 4], digits[out[i] & 15]};
        benchmark::DoNotOptimize(hex);
    }
}
BENCHMARK(BM_RawEvpAesCbcAndHexOf4KB)->Unit(benchmark::kMicrosecond);

// A seven-day guide reply of 60 programmes a day.
std::string sevenDays() {
    std::string json = "[";
    for (int day = 0; day < 7; ++day) {
        long long date = 1488729600LL + day * 86400LL;
        json += std::string(day ? "," : "") + "{\"playDate\":\"" + std::to_string(date) + "\",\"programs\":[";
        for (int p = 0; p < 60; ++p) {
            long long start = date + p * 1440LL;
            json += std::string(p ? "," : "") + "{\"programId\":" + std::to_string(day * 100 + p) +
                    ",\"programName\":\"节目 " + std::to_string(p) + "\",\"startTime\":" + std::to_string(start) +
                    ",\"endTime\":" + std::to_string(start + 1440) +
                    ",\"urlType\":\"replay\",\"programUrl\":\"https://media.example/r/" + std::to_string(p) +
                    ".m3u8\",\"type\":\"1\",\"des\":\"\",\"desImg\":\"\",\"boxProgramUrl\":\"\"}";
        }
        json += "]}";
    }
    return json + "]";
}

void BM_GuideRecordsOfSevenDays(benchmark::State& state) {
    const auto text = sevenDays();
    for (auto _ : state) {
        platform::Value reply = platform::Value::parse(text);
        std::vector<TVStationDetail> days;
        for (const auto& day : reply) days.push_back(TVStationDetail::modelObjectWithDictionary(day));
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(BM_GuideRecordsOfSevenDays)->Unit(benchmark::kMicrosecond);

void BM_BareJsonParseOfSevenDays(benchmark::State& state) {
    const auto text = sevenDays();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_BareJsonParseOfSevenDays)->Unit(benchmark::kMicrosecond);

}  // namespace

PELIX_BENCH_PAIR(BM_ReadCatalogueOf500, BM_BareLibxml2Parse, "a 500-entry TV catalogue reply into dictionaries", "a bare libxml2 parse");
PELIX_BENCH_PAIR(BM_EncryptAESDataOf4KB, BM_RawEvpAesCbcAndHexOf4KB, "the TV request cipher of a 4 KB record", "OpenSSL EVP and a hex loop");
PELIX_BENCH_PAIR(BM_GuideRecordsOfSevenDays, BM_BareJsonParseOfSevenDays, "the guide records of seven days of 60 programmes", "a bare nlohmann-json parse");
PELIX_BENCH_MAIN();
