// The translation stand-in is the only check of the client's wire form: it
// takes what the client sends and refuses every form the protocol rules out,
// each with its reason; and it takes the log upload.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>

#include "VemoriSDK/UUID.h"
#include "VemoriSDK/VMFrameRequest.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "VemoriSDK/VMSDKManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/voice/VoiceStandIn.h"
#include "platform/testing/TestSupport.h"

using platform::Bytes;
using platform::Value;

namespace {

const std::string kStamp = "20261227101500";

class VoiceStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = platform::Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        settings.set("voice.log_server", server.baseUrl());
        VMSDKManager::setFrameKeyTransAppIdTransAppKey(settings.string("voice.frame_key"), settings.string("voice.trans_app_id"),
                                                       settings.string("voice.trans_app_key"));
    }
    void TearDown() override {
        server.stop();
        platform::Settings::shared().clearOverrides();
    }

    // The document the client writes for a translation of `text`.
    static std::string document(const std::string& text = "你好") {
        Value p = {{"vacity", ""}, {"vapos", ""}, {"vastreet", ""}, {"valat", ""}, {"valong", ""},
                   {"vatranslatesrc", "中"}, {"vatranslatetgt", "英"}, {"text", text}, {"vascn", "translation"},
                   {"vaaction", ""}};
        Bytes xml = VMFrameRequest::buildRequestXmlWithCmdParam("text_search_new", p);
        return std::string(xml.begin(), xml.end());
    }
    static std::string gzipped(const std::string& xml) {
        Bytes coded = *sandbox::VoiceStandIn::encode(xml, kStamp);
        return std::string(coded.begin(), coded.end());
    }
    // The same deflate stream in a zlib wrapper, scrambled the same way.
    static std::string zlibWrapped(const std::string& xml) {
        uLongf size = compressBound(uLong(xml.size()));
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(xml.data()), uLong(xml.size()),
                  Z_DEFAULT_COMPRESSION);
        out.resize(size);
        const std::string key = kStamp + std::to_string(out.size());
        for (std::size_t i = 0; i < std::min(out.size(), key.size()); ++i) out[i] = char(out[i] ^ key[i]);
        return out;
    }
    struct Answer {
        int status = 0;
        std::string body;
    };
    Answer post(const std::string& path, const std::string& body, const std::vector<std::pair<std::string, std::string>>& headers) {
        Answer answer;
        bool done = false;
        platform::HttpRequest request;
        request.method = "POST";
        request.url = server.baseUrl() + path;
        for (const auto& [name, value] : headers) request.headers.set(name, value);
        request.body = Bytes(body.begin(), body.end());
        request.acceptCompressed = false;
        request.onCompletion = [&](const platform::HttpResponse& r) {
            answer = {r.status, r.text()};
            done = true;
        };
        request.onFailure = [&](const platform::Error&) { done = true; };
        platform::HttpClient::shared().start(std::move(request));
        EXPECT_TRUE(platform::testing::waitFor([&] { return done; }));
        return answer;
    }
    Answer translate(const std::string& body, const std::string& query = "c=9994&v=2.0&t=" + kStamp + "&gz=0") {
        return post(std::string(sandbox::VoiceStandIn::kPath) + "?" + query, body,
                    {{"Content-Type", "application/xml"}, {"Accept", "application/xml"}});
    }
    static std::string replaced(std::string text, const std::string& what, const std::string& with) {
        const auto at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos) text.replace(at, what.size(), with);
        return text;
    }

    sandbox::VoiceStandIn server;
};

TEST_F(VoiceStandInTest, TheClientsFormIsTakenAndEveryFormTheProtocolRulesOutIsRefusedWithItsReason) {
    const std::string good = document();
    ASSERT_EQ(translate(gzipped(good)).status, 200) << server.lastRefusal();
    // What the client writes: UTF-8 text, the multiplication sign of the screen size too.
    EXPECT_NE(good.find("<text>你好</text>"), std::string::npos) << good;
    EXPECT_NE(good.find(" \u00d7 "), std::string::npos);
    EXPECT_EQ(good.find("&#"), std::string::npos);

    struct Broken {
        const char* what;
        std::string body;
        std::string query;
        std::string refusal;
    };
    const std::string query = "c=9994&v=2.0&t=" + kStamp + "&gz=0";
    const std::vector<Broken> cases = {
        {"a zlib wrapper", zlibWrapped(good), query, "the body does not decode as gzip with its t"},
        {"indented", gzipped(replaced(replaced(good, "<cmd>", "\n  <cmd>"), "<base>", "\n  <base>")), query,
         "text between the elements of request (an indented document)"},
        {"a declaration with an encoding",
         gzipped(replaced(good, "<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")), query,
         "the document must begin with the declaration <?xml version=\"1.0\"?>, without an encoding"},
        {"no declaration", gzipped(replaced(good, "<?xml version=\"1.0\"?>\n", "")), query,
         "the document must begin with the declaration <?xml version=\"1.0\"?>, without an encoding"},
        {"an attribute on request", gzipped(replaced(good, "<request>", "<request id=\"1\">")), query,
         "element request carries an attribute"},
        {"another ver", gzipped(replaced(good, "<ver>2.0</ver>", "<ver>2.1</ver>")), query, "base field ver must be 2.0"},
        {"another apn", gzipped(replaced(good, "<apn>wifi</apn>", "<apn>cmnet</apn>")), query, "base field apn must be wifi"},
        {"another osid", gzipped(replaced(good, "<osid>IOS</osid>", "<osid>Android</osid>")), query,
         "base field osid must be IOS"},
        {"a ua size not W × H", gzipped(replaced(good, " \u00d7 ", "x")), query, "ua must be apple|iPhone|model|version|W \u00d7 H"},
        {"a parameter outside the ten", gzipped(replaced(good, "</param>", "<vaextra>1</vaextra></param>")), query,
         "parameter vaextra is not one of the ten"},
        {"another vascn", gzipped(replaced(good, "<vascn>translation</vascn>", "<vascn>chat</vascn>")), query,
         "vascn must be translation"},
        {"text as character references", gzipped(replaced(good, "<text>你好</text>", "<text>&#x4F60;&#22909;</text>")), query,
         "non-ASCII text must be UTF-8, not character references"},
        {"the query out of order", gzipped(good), "c=9994&t=" + kStamp + "&v=2.0&gz=0",
         "query items c, v, t and gz expected in this order, and no others"},
        {"an extra query item", gzipped(good), query + "&x=1", "query items c, v, t and gz expected in this order, and no others"},
    };
    for (const auto& c : cases) {
        Answer answer = translate(c.body, c.query);
        EXPECT_EQ(answer.status, 400) << c.what;
        EXPECT_EQ(answer.body, c.refusal) << c.what;
    }
    // A character reference to ASCII (a carriage return) is plain XML, no refusal.
    EXPECT_EQ(translate(gzipped(replaced(good, "<vaaction></vaaction>", "<vaaction>&#13;</vaaction>"))).status, 200)
        << server.lastRefusal();
    EXPECT_EQ(server.received().size(), 2u);
}

TEST_F(VoiceStandInTest, TheHintCardsPhrasesAreTranslatedBothWays) {
    for (const auto& [text, translation] : {std::pair<std::string, std::string>{"很高兴认识你", "Nice to meet you"},
                                            std::pair<std::string, std::string>{"早上好", "Good morning"}}) {
        Answer answer = translate(gzipped(document(text)));
        ASSERT_EQ(answer.status, 200) << server.lastRefusal();
        auto xml = VMFrameUtil::decodeDataAndXor(Bytes(answer.body.begin(), answer.body.end()), kStamp);
        ASSERT_TRUE(xml);
        EXPECT_EQ(VMFrameUtil::dictionaryFromXmlData(*xml).value()["result"]["object"]["translated"]["__text"], translation);
    }
}

TEST_F(VoiceStandInTest, TheLogUploadReachesItsRouteAndABrokenOneIsRefused) {
    VMFrameRequest::uploadLog();
    ASSERT_TRUE(platform::testing::waitFor([&] { return !server.logUploads().empty(); }));
    EXPECT_EQ(server.logUploads(), (std::vector<std::string>{UUID::getUUID()}));

    const std::vector<std::pair<std::string, std::string>> json = {{"Content-Type", "application/json; charset=utf-8"},
                                                                   {"Accept", "application/json"}};
    const std::string key = UUID::getUUID();
    EXPECT_EQ(post(sandbox::VoiceStandIn::kLogPath, Value{{"auditkey", key}}.dump(), json).status, 200);
    struct Broken {
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    for (const auto& broken : {Broken{Value{{"auditkey", key}}.dump(), {{"Content-Type", "application/json"}}},
                               Broken{Value{{"auditkey", key}, {"more", 1}}.dump(), json},
                               Broken{Value{{"auditkey", "not-a-device"}}.dump(), json}, Broken{"auditkey", json}})
        EXPECT_EQ(post(sandbox::VoiceStandIn::kLogPath, broken.body, broken.headers).status, 400) << broken.body;
    EXPECT_EQ(server.logUploads().size(), 2u);
}

}  // namespace
