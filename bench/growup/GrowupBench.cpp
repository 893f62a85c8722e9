// The cost of a 50-notice reply entering the game (parse, fill the record,
// merge and rewrite the notice cache), against one bare JSON parse and one
// bare XML load and save of the same notices. The system log is at info, as
// the application ships, so ours writes the reply's dump with its personal
// numbers masked: the bare side writes the same line, masked by a bare loop.
//
// And a shop reply of 30 goods and a storage reply of 100 through the game's
// own parsers, from the text, against rapidjson parsing the same text and
// reading the same keys into the same records: the same id filter (the
// catalogue's codes behind "ios_" or "n_ios_"), every field, texts only from
// texts and the count only from a JSON integer, as the parsers take them.
#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include "bench/harness/Harness.h"
#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/GameRecords.h"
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

// The game's goods codes; an id of another code is no goods of the game.
constexpr const char* kCodes[7] = {"p_i_160111", "a_b_160427", "a_w_160111", "a_f_160111",
                                   "a_g_160111", "b_t_160111", "a_ws_160111"};

// Goods ids as the servers send them, each tenth one of a code the game lacks.
std::string goodsId(int i) {
    if (i % 10 == 9) return "ios_z_q_170101";
    return std::string(i % 2 ? "n_ios_" : "ios_") + kCodes[i % 7];
}

std::string storeGoodsReply(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        if (i) items += ",";
        items += R"({"id":")" + goodsId(i) + R"(","name":"木栅栏","validityDays":"30","beginTime":"2026-12-01 00:00:00",)"
                 R"("endTime":"2027-06-30 23:59:59","desc":"围住花园的木栅栏，挡住来偷流量币的好友","isReorder":"0",)"
                 R"("isReuse":")" + std::to_string(i % 2) + R"(","priceUnit":"1","price":")" + std::to_string(100 + i) + R"("})";
    }
    return R"({"msgType":"getStoreGoodsRsp","content":{"resultCode":"0","resultMsg":"成功","itemList":[)" + items + "]}}";
}

std::string myGoodsReply(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        if (i) items += ",";
        const std::string state = std::to_string(i % 2);
        items += R"({"id":")" + goodsId(i) + R"(","name":"鸟窝","state":")" + state + R"(","count":)" + std::to_string(1 + i % 5) +
                 R"(,"isUsing":")" + state + R"(","invalidTime":"2027-02-01"})";
    }
    return R"({"msgType":"getMyGoodsRsp","content":{"resultCode":"0","resultMsg":"成功","itemList":[)" + items + "]}}";
}

constexpr int kStoreGoods = 30;
constexpr int kMyGoods = 100;

void BM_ParseStoreGoods(benchmark::State& state) {
    prepare();
    const std::string reply = storeGoodsReply(kStoreGoods);
    auto data = GameData::getInstance();
    for (auto _ : state) data->ParseGetStoreGoods(reply.c_str());
    state.SetLabel(std::to_string(data->storeGoodsList.size()) + " goods kept");
}
BENCHMARK(BM_ParseStoreGoods);

void BM_ParseMyGoods(benchmark::State& state) {
    prepare();
    const std::string reply = myGoodsReply(kMyGoods);
    auto data = GameData::getInstance();
    data->isOther = "0";
    for (auto _ : state) data->ParseGetMyGoods(reply.c_str());
    state.SetLabel(std::to_string(data->myGoodsList.size()) + " goods kept");
}
BENCHMARK(BM_ParseMyGoods);

using JsonValue = rapidjson::Value;

const JsonValue* bareMember(const JsonValue& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// The key's text when it is a text.
const JsonValue* bareText(const JsonValue& object, const char* key) {
    const JsonValue* v = bareMember(object, key);
    return v && v->IsString() ? v : nullptr;
}

void bareAssign(const JsonValue& object, const char* key, std::string& into) {
    if (const JsonValue* v = bareText(object, key)) into.assign(v->GetString(), v->GetStringLength());
}

void bareAtoi(const JsonValue& object, const char* key, int& into) {
    if (const JsonValue* v = bareText(object, key)) into = std::atoi(std::string(v->GetString(), v->GetStringLength()).c_str());
}

// The catalogue number (1 to 7) of a server id, 0 when it names none.
int bareGoodsNumber(const JsonValue& id, std::string& code) {
    const char* s = id.GetString();
    const std::size_t n = id.GetStringLength();
    std::size_t skip = 0;
    if (n >= 5 && std::memcmp(s, "n_ios", 5) == 0) skip = 6;
    else if (n >= 3 && std::memcmp(s, "ios", 3) == 0) skip = 4;
    else return 0;
    if (n <= skip) return 0;
    code.assign(s + skip, n - skip);
    for (int i = 0; i < 7; ++i)
        if (code == kCodes[i]) return i + 1;
    return 0;
}

// The content when the reply parses, is an object and its code is one of `known`; the code read, else.
const JsonValue* bareContent(const rapidjson::Document& doc, std::initializer_list<int> known, int& code) {
    if (doc.HasParseError() || !doc.IsObject()) return nullptr;
    const JsonValue* content = bareMember(doc, "content");
    if (!content || !content->IsObject()) return nullptr;
    const JsonValue* text = bareText(*content, "resultCode");
    if (!text) return nullptr;
    code = 999;
    for (int k : known)
        if (std::to_string(k) == std::string(text->GetString(), text->GetStringLength())) code = k;
    return code == 0 ? content : nullptr;
}

const JsonValue* bareItems(const JsonValue& content) {
    const JsonValue* items = bareMember(content, "itemList");
    return items && items->IsArray() ? items : nullptr;
}

void BM_BareStoreGoods(benchmark::State& state) {
    const std::string reply = storeGoodsReply(kStoreGoods);
    std::vector<GoodsInfo> list;
    int code = 0;
    std::string id;
    for (auto _ : state) {
        list.clear();
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(reply.c_str(), reply.size());
        const JsonValue* content = bareContent(doc, {0, 2, 10}, code);
        const JsonValue* items = content ? bareItems(*content) : nullptr;
        if (!items) continue;
        GoodsInfo work;  // a field an item leaves out keeps the item before's
        for (const auto& item : items->GetArray()) {
            if (!item.IsObject()) continue;
            if (const JsonValue* v = bareText(item, "id")) {
                if (!bareGoodsNumber(*v, id)) continue;
                work.id = id;
            }
            bareAssign(item, "name", work.name);
            bareAssign(item, "validityDays", work.validityDays);
            bareAssign(item, "beginTime", work.beginTime);
            bareAssign(item, "endTime", work.endTime);
            bareAssign(item, "desc", work.desc);
            bareAtoi(item, "isReorder", work.isReorder);
            bareAtoi(item, "isReuse", work.isReuse);
            bareAtoi(item, "priceUnit", work.priceUnit);
            bareAssign(item, "price", work.price);
            list.push_back(work);
        }
    }
    state.SetLabel(std::to_string(list.size()) + " goods kept");
}
BENCHMARK(BM_BareStoreGoods);

void BM_BareMyGoods(benchmark::State& state) {
    const std::string reply = myGoodsReply(kMyGoods);
    std::vector<GoodsInfo> list;
    std::array<bool, 6> using_{};
    std::array<int, 7> counts{};
    std::string resultMsg;
    int code = 0;
    std::string id;
    for (auto _ : state) {
        using_.fill(false);
        using_[3] = true;
        list.clear();
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(reply.c_str(), reply.size());
        if (!doc.HasParseError() && doc.IsObject())
            if (const JsonValue* c = bareMember(doc, "content"); c && c->IsObject()) bareAssign(*c, "resultMsg", resultMsg);
        const JsonValue* content = bareContent(doc, {0, 2, 10, 11}, code);
        const JsonValue* items = content ? bareItems(*content) : nullptr;
        if (!items) continue;
        for (const auto& item : items->GetArray()) {
            if (!item.IsObject()) continue;
            const JsonValue* idText = bareText(item, "id");
            const int number = idText ? bareGoodsNumber(*idText, id) : 0;
            if (!number) continue;
            GoodsInfo goods;
            goods.id = id;
            if (number == 1) goods.isReuse = 1;
            bareAssign(item, "name", goods.name);
            if (bareText(item, "state")) {
                bareAtoi(item, "state", goods.state);
                if (number >= 2 && (goods.state == 0 || goods.state == 1)) using_[number - 2] = goods.state == 1;
            }
            if (const JsonValue* count = bareMember(item, "count"); count && count->IsInt()) {
                goods.count = count->GetInt();
                counts[number - 1] = goods.count;
            }
            if (bareText(item, "isUsing")) goods.isUsing = goods.state;
            bareAssign(item, "invalidTime", goods.invalidTime);
            list.push_back(goods);
        }
    }
    benchmark::DoNotOptimize(using_);
    benchmark::DoNotOptimize(counts);
    state.SetLabel(std::to_string(list.size()) + " goods kept");
}
BENCHMARK(BM_BareMyGoods);

}  // namespace

PELIX_BENCH_PAIR(BM_ParseDataOfFiftyNotices, BM_BareParseAndCacheRoundTrip, "a 50-notice game reply through parseData (log level info)", "a bare masked log line, JSON parse and XML load and save");
PELIX_BENCH_PAIR(BM_ParseStoreGoods, BM_BareStoreGoods, "a shop reply of 30 goods through ParseGetStoreGoods",
                 "bare rapidjson reading the same keys into the same records");
PELIX_BENCH_PAIR(BM_ParseMyGoods, BM_BareMyGoods, "a storage reply of 100 goods through ParseGetMyGoods",
                 "bare rapidjson reading the same keys into the same records");
PELIX_BENCH_MAIN();
