#include <gtest/gtest.h>


#include <chrono>
#include <memory>

#include "VemoriSDK/UUID.h"
#include "VemoriSDK/VMFrameRequest.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "VemoriSDK/VMSDKDataManager.h"
#include "VemoriSDK/VMSDKManager.h"
#include "platform/crypto/KeyChainStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/voice/VoiceStandIn.h"
#include "platform/testing/TestSupport.h"

using platform::Bytes;
using platform::Value;

namespace {

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

const std::string kT = "20261227031500";

Value translateParams(const std::string& text, const std::string& source, const std::optional<std::string>& target) {
    Value p = {{"vacity", ""}, {"vapos", ""}, {"vastreet", ""}, {"valat", ""}, {"valong", ""},
               {"vatranslatesrc", source}, {"text", text}, {"vascn", "translation"}, {"vaaction", ""}};
    if (target) p["vatranslatetgt"] = *target;
    return p;
}

TEST(VoiceCoding, RoundTripsAndScramblesOnlyTheKeysLength) {
    for (const std::string& plain : {std::string("x"), std::string("<request>你好</request>"), std::string(5000, 'a')}) {
        auto coded = VMFrameUtil::encodeDataAndXor(bytes(plain), kT);
        ASSERT_TRUE(coded) << plain.size();
        auto compressed = VMFrameUtil::compressData(bytes(plain)).value();
        ASSERT_EQ(coded->size(), compressed.size());
        const std::string key = kT + std::to_string(compressed.size());
        for (std::size_t i = 0; i < coded->size(); ++i)
            ASSERT_EQ((*coded)[i], i < key.size() ? std::uint8_t(compressed[i] ^ std::uint8_t(key[i])) : compressed[i]) << i;
        EXPECT_EQ(text(VMFrameUtil::decodeDataAndXor(*coded, kT).value()), plain);
        // The stand-in speaks the same coding.
        EXPECT_EQ(sandbox::VoiceStandIn::decode(text(*coded), kT), plain);
        EXPECT_EQ(text(VMFrameUtil::decodeDataAndXor(*sandbox::VoiceStandIn::encode(plain, kT), kT).value()), plain);
    }
    EXPECT_EQ(VMFrameUtil::decodeDataAndXor({}, kT), Bytes{});
    EXPECT_FALSE(VMFrameUtil::decodeDataAndXor(bytes("not gzip at all"), kT).has_value());
    EXPECT_FALSE(VMFrameUtil::dictionaryFromXmlData({}).has_value());
}

TEST(VoiceCoding, ShortIncompressibleBodiesCompressAndAnEmptyOneIsRefused) {
    // Random bytes grow under deflate; a buffer of 1.01 x + 12 would be too small.
    Bytes noise;
    std::uint32_t seed = 7;
    for (int i = 0; i < 40; ++i) noise.push_back(std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16));
    auto compressed = VMFrameUtil::compressData(noise);
    ASSERT_TRUE(compressed);
    EXPECT_GT(compressed->size(), std::size_t(40 * 1.01 + 12));
    EXPECT_EQ(VMFrameUtil::decompressData(*compressed), noise);
    platform::Log::system().set_level(spdlog::level::debug);
    platform::testing::LogCapture log;
    EXPECT_FALSE(VMFrameUtil::compressData({}).has_value());
    EXPECT_NE(log.text().find("Can't compress an empty or null NSData object."), std::string::npos);
    platform::Log::applyLevelSetting();
}

TEST(VoiceCoding, AReplyDocumentReadsIntoADictionary) {
    const std::string xml =
        "<?xml version=\"1.0\"?><response> <error_code> 000000 </error_code><empty/>"
        "<result><object><original lang=\"中\">早上好</original><translated>Good morning</translated></object>"
        "<object><original>b</original></object></result></response>";
    const Value d = VMFrameUtil::dictionaryFromXmlData(bytes(xml)).value();
    EXPECT_EQ(d["__name"], "response");
    EXPECT_EQ(d["error_code"], "000000");
    EXPECT_FALSE(d.contains("empty"));
    ASSERT_TRUE(d["result"]["object"].is_array());
    EXPECT_EQ(d["result"]["object"][0]["original"]["__text"], "早上好");
    EXPECT_EQ(d["result"]["object"][0]["original"]["_lang"], "中");
    EXPECT_EQ(d["result"]["object"][0]["translated"], "Good morning");
}

TEST(VoiceCoding, TheRequestDocumentHoldsCommandBaseAndParametersInOrder) {
    VMSDKManager::setFrameKeyTransAppIdTransAppKey("c29b3e61", "K7Q2M9X4", "3c8a1f6e9d2b7045e1c9a6f3b8d05e7a");
    Value param = {{"list", Value::array({"a", Value{{"k", "v"}}})}, {"inner", {{"deep", "<&>"}}}, {"none", nullptr}};
    const std::string xml = text(VMFrameRequest::buildRequestXmlWithCmdParam("text_search_new", param));
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<request><cmd>text_search_new</cmd><base><appid>K7Q2M9X4</appid>"
                        "<appkey>3c8a1f6e9d2b7045e1c9a6f3b8d05e7a</appkey><pkgname>",
                        0),
              0u)
        << xml;
    EXPECT_NE(xml.find("<ver>2.0</ver><clientver>1.0.1001</clientver><apn>wifi</apn><imei></imei><imsi></imsi>"
                       "<token></token><uid></uid><df></df><osid>IOS</osid><ua>apple|iPhone|"),
              std::string::npos);
    const Value read = VMFrameUtil::dictionaryFromXmlData(bytes(xml)).value();
    const std::string ua = read["base"]["ua"].get<std::string>();
    EXPECT_TRUE(ua.ends_with("|640 × 1136")) << ua;  // 320 x 568 points at scale 2
    EXPECT_NE(xml.find("<param><object>a</object><object><k>v</k></object><inner><deep>&lt;&amp;&gt;</deep></inner>"
                       "<none></none></param>"),
              std::string::npos);
    EXPECT_EQ(xml.find("<list>"), std::string::npos);
}

TEST(VoiceCoding, TheDeviceIdentifierIsMadeOnceAndAnEmptyOneIsReplaced) {
    platform::KeyChainStore::deleteKeyData(UUID::kIdentifierKey);
    const std::string first = UUID::getUUID();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    EXPECT_EQ(UUID::getUUID(), first);
    platform::KeyChainStore::saveData(UUID::kIdentifierKey, "");
    const std::string second = UUID::getUUID();
    EXPECT_EQ(second.size(), 36u);
    EXPECT_NE(second, first);
    UUID::savePassword("secret");
    EXPECT_EQ(UUID::getPassword(), std::optional<std::string>("secret"));
}

class VoiceRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = platform::Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        settings.set("voice.translation_server", server.baseUrl());
        auto& s = platform::Settings::shared();
        VMSDKManager::setFrameKeyTransAppIdTransAppKey(s.string("voice.frame_key"), s.string("voice.trans_app_id"),
                                                       s.string("voice.trans_app_key"));
    }
    void TearDown() override {
        server.stop();
        platform::Settings::shared().clearOverrides();
    }
    // Sends and runs the loop until a callback ran; the reply, or the error.
    std::pair<std::optional<Value>, std::optional<platform::Error>> send(const Value& param,
                                                                         const std::string& t = kT) {
        bool done = false;
        std::optional<Value> reply;
        std::optional<platform::Error> error;
        int calls = 0;
        VMFrameRequest::requestDataWithUrlCmdParamStamp(
            VMFrameRequest::translationUrl(), "text_search_new", param, t,
            [&](const std::optional<Value>& r) { reply = r, done = true, ++calls; },
            [&](const platform::Error& e) { error = e, done = true, ++calls; });
        EXPECT_TRUE(platform::testing::waitFor([&] { return done; }));
        platform::RunLoop::main().runFor(std::chrono::milliseconds(20));
        EXPECT_EQ(calls, 1);
        return {reply, error};
    }
    sandbox::VoiceStandIn server;
};

TEST_F(VoiceRequestTest, ATranslationGoesOutCodedWithItsStampAndComesBackReadable) {
    auto [reply, error] = send(translateParams("早上好", "中", "英"));
    ASSERT_FALSE(error) << error->message << " / " << server.lastRefusal();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["error_code"], "000000");
    EXPECT_EQ((*reply)["result"]["object"]["translated"]["__text"], "Good morning");
    EXPECT_EQ((*reply)["result"]["object"]["original"]["__text"], "早上好");
    ASSERT_EQ(server.received().size(), 1u);
    const auto received = server.received();
    const auto& seen = received[0];
    EXPECT_EQ(seen.t, kT);
    const auto recorded = server.requests(sandbox::VoiceStandIn::kPath);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].query, "c=9994&v=2.0&t=" + kT + "&gz=0");
    EXPECT_EQ(recorded[0].header("Content-Type"), "application/xml");
    EXPECT_EQ(seen.base[0].second, platform::Settings::shared().string("voice.trans_app_id"));

    // New credentials reach the next request.
    VMSDKManager::setFrameKeyTransAppIdTransAppKey("00000000", "OTHER123", "ffffffffffffffffffffffffffffffff");
    auto [refused, failure] = send(translateParams("你好", "中", std::nullopt));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, 400);
    EXPECT_EQ(server.lastRefusal(), "appid or appkey is not the service's");
}

TEST_F(VoiceRequestTest, ScriptedRepliesReachTheRightCallback) {
    using Outcome = sandbox::VoiceStandIn::Outcome;
    server.setScript({Outcome::Code, "100001", {}});
    auto coded = send(translateParams("你好", "中", std::nullopt));
    ASSERT_TRUE(coded.first);
    EXPECT_EQ((*coded.first)["error_code"], "100001");

    for (Outcome outcome : {Outcome::EmptyBody, Outcome::Undecodable}) {
        server.setScript({outcome, "", {}});
        auto r = send(translateParams("你好", "中", std::nullopt));
        EXPECT_FALSE(r.second);
        EXPECT_FALSE(r.first.has_value());  // success, without a dictionary
    }
    server.setScript({Outcome::NotFound, "", {}});
    EXPECT_EQ(send(translateParams("你好", "中", std::nullopt)).second->code, 404);
    platform::Settings::shared().set("voice.request_timeout", 0.5);
    server.setScript({Outcome::Late, "", std::chrono::milliseconds(3000)});
    auto late = send(translateParams("你好", "中", std::nullopt));
    ASSERT_TRUE(late.second);
    EXPECT_FALSE(late.first);
}

TEST_F(VoiceRequestTest, AReplyThatInflatesPastTheReplyBoundReadsAsNoReply) {
    // A few tens of kilobytes on the wire that say 64 MiB, against a bound of 16 MiB.
    const std::string huge = "<response>" + std::string(64u << 20, ' ') + "</response>";
    auto bomb = std::make_shared<const platform::Bytes>(sandbox::VoiceStandIn::encode(huge, kT).value());
    ASSERT_LT(bomb->size(), 1u << 20);
    sandbox::StandInServer bombing;
    bombing.route("POST", sandbox::VoiceStandIn::kPath, [bomb](const httplib::Request&, httplib::Response& res) {
        res.set_content(reinterpret_cast<const char*>(bomb->data()), bomb->size(), "application/xml");
    });
    bombing.start();
    platform::Settings::shared().set("voice.translation_server", bombing.baseUrl());
    platform::testing::LogCapture log;
    auto [reply, error] = send(translateParams("你好", "中", std::nullopt));
    EXPECT_FALSE(error);
    EXPECT_FALSE(reply.has_value());  // as an undecodable reply
    EXPECT_NE(log.text().find("a reply inflates to more than 16777216 bytes"), std::string::npos) << log.text();
    // Within the bound it is read.
    platform::Settings::shared().set("net.max_reply_bytes", static_cast<long long>(huge.size()));
    EXPECT_EQ(VMFrameUtil::decodeDataAndXor(*bomb, kT).value().size(), huge.size());
}

TEST_F(VoiceRequestTest, TheStandInRefusesAMalformedRequest) {
    auto [reply, error] = send(translateParams("你好", "中", "中"));
    ASSERT_TRUE(error);
    EXPECT_EQ(server.lastRefusal(), "vatranslatetgt must be the other language");
    Value missing = translateParams("你好", "英", std::nullopt);
    missing.erase("vascn");
    ASSERT_TRUE(send(missing).second);
    EXPECT_EQ(server.lastRefusal(), "parameter vascn missing");
}

}  // namespace
