// The cost of a 50-notice reply entering the game (parse, fill the record,
// merge and rewrite the notice cache), against one bare JSON parse and one
// bare XML load and save of the same notices. The system log is at info, as
// the application ships, so ours writes the reply's dump with its personal
// numbers masked: the bare side writes the same line, masked by a bare loop.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include "bench/harness/Harness.h"
#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingOverride.h"

namespace {

std::string noticesReply() {
    std::string items;
    for (int i = 0; i < 50; ++i) {
        if (i) items += ",";
        items += R"({"id":"n)" + std::to_string(i) +
                 R"(","title":"好友来访","createTime":"2026-12-26 09:30:00","content":"给你的兰花晒了太阳，收获 5 个流量币",)"
                 R"("type":"1","sender":"13800001111","receiver":"13800002222"})";
    }
    return R"({"msgType":"getMyNoticesRsp","content":{"resultCode":"0","resultMsg":"ok","itemList":[)" + items + "]}}";
}

void prepare() {
    platform::overrideSetting("log.level", "info");
    platform::Log::applyLevelSetting();
    platform::Clock::setNow(platform::Date::fromTimeIntervalSince1970(1798675200));  // 2026-12-27
    auto data = GameData::getInstance();
    data->telephone = "13800002222";
    std::filesystem::remove(GameData::msgInfoPath());
}

void BM_ParseDataOfFiftyNotices(benchmark::State& state) {
    prepare();
    const std::string reply = noticesReply();
    auto gateway = CallToJava::getInstance();
    for (auto _ : state) gateway->parseData(reply);
    state.SetLabel(std::to_string(GameData::getInstance()->noticeList.size()) + " notices kept");
}
BENCHMARK(BM_ParseDataOfFiftyNotices);

// Runs of seven digits or more keep their first three and last four.
std::string bareMasked(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size();) {
        if (!std::isdigit(static_cast<unsigned char>(out[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < out.size() && std::isdigit(static_cast<unsigned char>(out[end]))) ++end;
        if (end - i >= 7)
            for (std::size_t k = i + 3; k < end - 4; ++k) out[k] = '*';
        i = end;
    }
    return out;
}

void BM_BareParseAndCacheRoundTrip(benchmark::State& state) {
    prepare();
    const std::string reply = noticesReply();
    GameData::getInstance()->ParseGetMyNotices(reply.c_str());  // a cache file of the same notices
    const std::string path = GameData::msgInfoPath();
    for (auto _ : state) {
        std::fprintf(stderr, "pelix JSON: %s\n", bareMasked(reply).c_str());
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(reply.c_str());  // the game refuses bad UTF-8 too
        benchmark::DoNotOptimize(doc.IsObject());
        tinyxml2::XMLDocument xml;
        xml.LoadFile(path.c_str());
        xml.SaveFile(path.c_str());
    }
}
BENCHMARK(BM_BareParseAndCacheRoundTrip);

}  // namespace

PELIX_BENCH_PAIR(BM_ParseDataOfFiftyNotices, BM_BareParseAndCacheRoundTrip, "a 50-notice game reply through parseData (log level info)", "a bare masked log line, JSON parse and XML load and save");
PELIX_BENCH_MAIN();
