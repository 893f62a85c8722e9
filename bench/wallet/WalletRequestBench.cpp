// 1,000 wallet requests built and signed (HEAD with its device fingerprint,
// BODY, clean-up, HMAC-SHA1 signature, envelope), against the same texts
// built with std::string and signed and encoded with bare OpenSSL.
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <string>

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

// The request as the session builds it, on the bare libraries: the fields
// of the head are the session's, read once (the fingerprint included).
struct RawRequest {
    std::string username, sessionid, deviceid, devid, mac, key;

    static std::string el(const char* name, const std::string& content) {
        std::string out;
        out.reserve(content.size() + 2 * std::strlen(name) + 5);
        out += '<';
        out += name;
        out += '>';
        out += content;
        out += "</";
        out += name;
        out += '>';
        return out;
    }
    static std::string escaped(const std::string& value) {
        std::string out;
        out.reserve(value.size());
        for (char c : value) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out.push_back(c);
            }
        }
        return out;
    }
    std::string build(int i, int serial) const {
        std::string text = "<HEAD>" + el("TXNCD", "2203016") + el("MBLNO", escaped(username)) +
                           el("SESSIONID", escaped(sessionid)) + el("PLAT", "4") + el("VERSION", "(null)") +
                           el("PLUGINVER", "") + el("NETTYPE", "2") + el("DEVICEID", escaped(deviceid)) +
                           el("MCID", "(null)") + el("IMEI", "") + el("SOURCE", "10000") + el("DEVID", escaped(devid)) +
                           el("MAC", escaped(mac)) + el("SERLNO", std::to_string(serial)) + el("UA", "(null)") +
                           el("MBL_OS", "(null)") + "</HEAD>";
        text += "<BODY>" + el("SERLNO", std::to_string(serial + 1)) + el("SERVICEID", escaped("service " + std::to_string(i))) + "</BODY>";
        // The clean-up: no white space, no "(null)".
        std::string clean;
        clean.reserve(text.size());
        for (char c : text)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') clean.push_back(c);
        for (auto at = clean.find("(null)"); at != std::string::npos; at = clean.find("(null)", at)) clean.erase(at, 6);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(clean.data()),
             clean.size(), digest, &length);
        unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
        const int n = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT>" + clean + "<SIGNATURE>" +
               std::string(reinterpret_cast<const char*>(encoded), std::size_t(n)) + "</SIGNATURE></ROOT>";
    }
};

static void BM_BareHmacSha1Over1000(benchmark::State& state) {
    Builder session;
    session.setM_username("13800000000");
    session.setM_sessionid("WS1");
    const std::string sample = session.build(0);
    auto field = [&](const std::string& name) {
        auto from = sample.find("<" + name + ">") + name.size() + 2;
        return sample.substr(from, sample.find("</" + name + ">") - from);
    };
    RawRequest raw{"13800000000", "WS1", field("DEVICEID"), field("DEVID"), field("MAC"),
                   platform::Settings::shared().string("wallet.signing_key")};
    // The same request as the session's, serial numbers aside.
    const int serial = std::stoi(field("SERLNO"));
    auto withoutSerials = [](std::string text) {
        static const std::regex serials("<SERLNO>[0-9]+</SERLNO>|<SIGNATURE>[^<]*</SIGNATURE>");
        return std::regex_replace(text, serials, "");
    };
    if (withoutSerials(raw.build(0, serial)) != withoutSerials(sample)) {
        std::fprintf(stderr, "ours: %s\nraw:  %s\n", sample.c_str(), raw.build(0, serial).c_str());
        state.SkipWithError("the requests differ");
    }
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(raw.build(i, 2 * i));
}
BENCHMARK(BM_BareHmacSha1Over1000)->Unit(benchmark::kMillisecond);

PELIX_BENCH_PAIR(BM_BuildAndSign1000, BM_BareHmacSha1Over1000, "1,000 wallet requests built and signed", "the same XML on std::string, HMAC-SHA1 and Base64 on OpenSSL");
PELIX_BENCH_MAIN();
