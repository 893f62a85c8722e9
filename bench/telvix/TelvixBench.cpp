// The TV module's readers and cipher against the bare libraries: a
// 500-entry catalogue reply through the XML-to-dictionary reader against a
// bare libxml2 parse and walk into the same dictionary, and the request cipher (AES-128-CBC, upper-case hex)
// of a 4 KB record against raw OpenSSL EVP with a hex loop, and the guide
// records of a seven-day reply of 60 programmes a day against a bare
// nlohmann-json parse of the same bytes into the same records.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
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

// The same dictionary built on libxml2 and nlohmann-json alone: attributes as "_"-keys, repeated
// children as an array, text trimmed, empty elements dropped, the root's name under "__name".
nlohmann::ordered_json rawContentOf(const xmlNode* element) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(element->doc, a->children, 1);
        object[std::string("_") + reinterpret_cast<const char*>(a->name)] = v ? reinterpret_cast<const char*>(v) : "";
        xmlFree(v);
    }
    std::string text;
    for (const xmlNode* c = element->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            if (c->content) text += reinterpret_cast<const char*>(c->content);
        } else if (c->type == XML_ELEMENT_NODE) {
            auto child = rawContentOf(c);
            if (child.is_null()) continue;
            const char* key = reinterpret_cast<const char*>(c->name);
            auto it = object.find(key);
            if (it == object.end()) object[key] = std::move(child);
            else if (it->is_array()) it->push_back(std::move(child));
            else *it = nlohmann::ordered_json::array({std::move(*it), std::move(child)});
        }
    }
    auto first = text.find_first_not_of(" \t\r\n");
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (object.empty()) return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
    if (!text.empty()) object["__text"] = text;
    return object;
}

void BM_BareLibxml2ParseAndWalk(benchmark::State& state) {
    const auto xml = catalogue();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA);
        const xmlNode* root = xmlDocGetRootElement(doc);
        nlohmann::ordered_json dict = rawContentOf(root);
        dict["__name"] = reinterpret_cast<const char*>(root->name);
        xmlFreeDoc(doc);
        benchmark::DoNotOptimize(dict);
    }
}
BENCHMARK(BM_BareLibxml2ParseAndWalk)->Unit(benchmark::kMillisecond);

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

// The same records read with nlohmann-json alone: texts as they are, numbers as their decimal text,
// each day's programmes in start order.
void BM_BareJsonParseAndRecordsOfSevenDays(benchmark::State& state) {
    const auto text = sevenDays();
    auto textOf = [](const nlohmann::json& o, const char* key) -> std::optional<std::string> {
        auto it = o.find(key);
        if (it == o.end()) return std::nullopt;
        if (it->is_string()) return it->get<std::string>();
        if (it->is_number_integer()) return std::to_string(it->get<long long>());
        return std::nullopt;
    };
    for (auto _ : state) {
        auto reply = nlohmann::json::parse(text);
        std::vector<TVStationDetail> days;
        for (const auto& d : reply) {
            TVStationDetail day;
            for (const auto& p : d["programs"]) {
                TVProgram program;
                program.objecttType = "0";
                program.desImg = textOf(p, "desImg");
                program.des = textOf(p, "des");
                program.endTime = textOf(p, "endTime");
                program.programUrl = textOf(p, "programUrl");
                program.urlType = textOf(p, "urlType");
                program.type = textOf(p, "type");
                program.programName = textOf(p, "programName");
                program.programId = p.value("programId", 0.0);
                program.startTime = textOf(p, "startTime");
                program.boxProgramUrl = textOf(p, "boxProgramUrl");
                day.programs.push_back(std::move(program));
            }
            std::stable_sort(day.programs.begin(), day.programs.end(), [](const TVProgram& a, const TVProgram& b) {
                return std::strtod(a.startTime->c_str(), nullptr) < std::strtod(b.startTime->c_str(), nullptr);
            });
            day.playDate = textOf(d, "playDate");
            days.push_back(std::move(day));
        }
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(BM_BareJsonParseAndRecordsOfSevenDays)->Unit(benchmark::kMicrosecond);

}  // namespace

PELIX_BENCH_PAIR(BM_ReadCatalogueOf500, BM_BareLibxml2ParseAndWalk, "a 500-entry TV catalogue reply into dictionaries", "a bare libxml2 parse and walk into the same ordered dictionaries");
PELIX_BENCH_PAIR(BM_EncryptAESDataOf4KB, BM_RawEvpAesCbcAndHexOf4KB, "the TV request cipher of a 4 KB record", "OpenSSL EVP and a hex loop");
PELIX_BENCH_PAIR(BM_GuideRecordsOfSevenDays, BM_BareJsonParseAndRecordsOfSevenDays, "the guide records of seven days of 60 programmes", "a bare nlohmann-json parse into the same records, sorted");
PELIX_BENCH_MAIN();
