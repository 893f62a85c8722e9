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
        // The body holds a serial number and a service name that varies with i, so the requests of
        // a batch differ. The code and the order of the elements must match RawRequest::build,
        // whose text is compared with this one.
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
    // One session serves all iterations. The user name and session id are the same as those given
    // to RawRequest, as both end up in the head.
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
    // The benchmark fills these by position, and all are strings, so a changed order would still
    // compile but put values under the wrong elements.
    std::string username, sessionid, deviceid, devid, mac, key;

    // Written straight into one text, white space and "(null)" left out as
    // they come: what a careful hand would write on std::string.
    static void put(std::string& out, const char* text) {
        for (; *text; ++text) put(out, *text);
    }
    static void put(std::string& out, char c) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') return;
        out.push_back(c);
        // The check runs after each character, so it also catches a "(null)" that arrives in
        // pieces or with spaces inside. For the content "(null)" the closing bracket completes the
        // six characters, they are cut off, and the element stays empty.
        if (out.size() >= 6 && out.compare(out.size() - 6, 6, "(null)") == 0) out.resize(out.size() - 6);
    }
    static void el(std::string& out, const char* name, const std::string& content) {
        out.push_back('<');
        put(out, name);
        out.push_back('>');
        for (char c : content) {
            // Escaping happens before the clean-up, and each entity goes through put as well. "a &
            // b" comes out as "a&amp;b".
            switch (c) {
            case '&': put(out, "&amp;"); break;
            case '<': put(out, "&lt;"); break;
            case '>': put(out, "&gt;"); break;
            case '"': put(out, "&quot;"); break;
            case '\'': put(out, "&apos;"); break;
            default: put(out, c);
            }
        }
        out += "</";
        put(out, name);
        out.push_back('>');
    }
    // A request uses two serial numbers, the given one in the head and the next in the body.
    std::string build(int i, int serial) const {
        std::string clean;
        clean.reserve(640);
        clean += "<HEAD>";
        el(clean, "TXNCD", "2203016");
        el(clean, "MBLNO", username);
        el(clean, "SESSIONID", sessionid);
        el(clean, "PLAT", "4");
        el(clean, "VERSION", "(null)");
        el(clean, "PLUGINVER", "");
        el(clean, "NETTYPE", "2");
        el(clean, "DEVICEID", deviceid);
        el(clean, "MCID", "(null)");
        el(clean, "IMEI", "");
        el(clean, "SOURCE", "10000");
        el(clean, "DEVID", devid);
        el(clean, "MAC", mac);
        el(clean, "SERLNO", std::to_string(serial));
        el(clean, "UA", "(null)");
        el(clean, "MBL_OS", "(null)");
        clean += "</HEAD><BODY>";
        el(clean, "SERLNO", std::to_string(serial + 1));
        el(clean, "SERVICEID", "service " + std::to_string(i));
        clean += "</BODY>";
        // The signature covers the cleaned text from "<HEAD>" to "</BODY>", without the XML
        // declaration, the ROOT tags or itself, so the text must be complete at this point.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(clean.data()),
             clean.size(), digest, &length);
        // Base64 turns every 3 bytes, or part of them, into 4 characters, and EVP_EncodeBlock adds
        // a closing zero byte. A SHA-1 digest of 20 bytes gives 7 groups, so n is 28, not counting
        // the zero.
        unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
        const int n = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
        std::string request;
        // The fixed parts of the envelope come to 76 characters, so 80 spare ones let the text
        // grow without a second allocation.
        request.reserve(clean.size() + n + 80);
        request += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT>";
        request += clean;
        request += "<SIGNATURE>";
        request.append(reinterpret_cast<const char*>(encoded), std::size_t(n));
        request += "</SIGNATURE></ROOT>";
        return request;
    }
};

static void BM_BareHmacSha1Over1000(benchmark::State& state) {
    Builder session;
    session.setM_username("13800000000");
    session.setM_sessionid("WS1");
    const std::string sample = session.build(0);
    auto field = [&](const std::string& name) {
        // Adding 2 for the angle brackets skips the opening tag: "<MAC>" is 3 + 2 characters. The
        // first match counts, so "SERLNO" gives the head's number and not the body's.
        auto from = sample.find("<" + name + ">") + name.size() + 2;
        return sample.substr(from, sample.find("</" + name + ">") - from);
    };
    RawRequest raw{"13800000000", "WS1", field("DEVICEID"), field("DEVID"), field("MAC"),
                   platform::Settings::shared().string("wallet.signing_key")};
    // The same request as the session's, serial numbers aside.
    const int serial = std::stoi(field("SERLNO"));
    auto withoutSerials = [](std::string text) {
        // The signature is left out together with the serial numbers because it is computed over a
        // text that contains them. The pattern is compiled once and used for both texts.
        static const std::regex serials("<SERLNO>[0-9]+</SERLNO>|<SIGNATURE>[^<]*</SIGNATURE>");
        return std::regex_replace(text, serials, "");
    };
    // Checked before timing, so that the pair compares the building of equal texts; on a
    // difference both are printed.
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
