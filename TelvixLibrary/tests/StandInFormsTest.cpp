// The TV stand-in refuses the forms the platform rules out, each with its
// reason, and takes the correct form of the same request; each number it
// logs in is a platform user of its own.
#include <gtest/gtest.h>

#include <set>

#include "TelvixLibrary/crypto/SecurityUtil.h"
#include "TelvixLibrary/live/OrbiskHttpHeaderManage.h"
#include "platform/foundation/Settings.h"
#include "sandbox/iptv/IptvStandIn.h"

using namespace platform;
using sandbox::IptvStandIn;

namespace {

struct Form {
    const char* what;
    std::string method, path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int status;           // 200: taken
    const char* reason;   // a part of the refusal's text
};

// Plain HTTP and a bare client: the request goes out exactly as written, a body on a GET too.
sandbox::StandInServer::Options plainHttp() {
    sandbox::StandInServer::Options options;
    options.scheme = sandbox::StandInServer::Scheme::Http;
    return options;
}

class TelvixStandInFormsTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }
    void TearDown() override { server.stop(); }

    void check(const std::vector<Form>& forms) {
        httplib::Client client("127.0.0.1", server.port());
        for (const auto& f : forms) {
            SCOPED_TRACE(f.what);
            httplib::Request request;
            request.method = f.method;
            request.path = f.path;
            for (const auto& [name, value] : f.headers) request.set_header(name, value);
            request.body = f.body;
            if (!f.body.empty() || f.method == "POST") request.set_header("Content-Length", std::to_string(f.body.size()));
            auto response = client.send(request);
            ASSERT_TRUE(response);
            EXPECT_EQ(response->status, f.status) << response->body;
            if (f.reason) {
                EXPECT_NE(response->body.find(f.reason), std::string::npos) << response->body;
            }
        }
    }
    static std::vector<std::pair<std::string, std::string>> signedHeaders() {
        return {{"Authorization", OrbiskHttpHeaderManage::getAuthorization()},
                {"X-WSSE", OrbiskHttpHeaderManage::getXWSSE()},
                {"Content-Type", "application/json"}};
    }
    static std::vector<std::pair<std::string, std::string>> boxHeaders(const std::string&) {
        return {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    }
    static std::string sealed(const Value& record, bool pretty = true) {
        return SecurityUtil::encryptAESData(pretty ? record.dump(4) : record.dump());
    }

    IptvStandIn server{plainHttp()};
};

Value registration() {
    return Value{{"imei", "6E1C3A4B0D5F4C7E9A213B8F2D9C0E11"}, {"imsi", "6E1C3A4B0D5F4C7E9A213B8F2D9C0E11"},
                 {"model", "iPhone"}, {"manufacturer", "Apple"}, {"board", "iPhone"}, {"brand", "Apple"},
                 {"device", "ios"}, {"fingerprint", ""}, {"hardware", ""}, {"id", ""}, {"release", "9.3"},
                 {"code", "000000000000000"}, {"mac", "02:00:00:00:00:00"}, {"phoneNum", ""}, {"version", "1.0"}};
}

}  // namespace

TEST_F(TelvixStandInFormsTest, EveryPathRefusesAnAuthkeyHeaderAndABodyOnAGetOrTheBoot) {
    const std::string time = IptvStandIn::kServerTimePath;
    check({
        {"the server time", "GET", time, {}, "", 200, nullptr},
        {"an authkey header", "GET", time, {{"authkey", "k"}}, "", 400, "authkey"},
        {"a GET with a body", "GET", time, {{"Content-Type", "text/plain"}}, "x", 400, "a GET carries no body"},
        {"a query on the server time", "GET", time + "?t=1", {}, "", 400, "no query"},
        {"the boot request", "POST", IptvStandIn::kBootPath, {}, "", 200, nullptr},
        {"the boot request with a body", "POST", IptvStandIn::kBootPath,
         {{"Content-Type", "application/x-www-form-urlencoded"}}, "a=1", 400, "no body"},
    });
}

TEST_F(TelvixStandInFormsTest, RegistrationAndThePhoneLoginTakeOnlyTheirForms) {
    auto with = [](const char* key, const Value& value) {
        Value r = registration();
        r[key] = value;
        return r.dump();
    };
    const std::vector<std::pair<std::string, std::string>> json{{"Content-Type", "application/json"}};
    const std::string login = std::string(IptvStandIn::kUserLoginPath) +
                              "?username=13800000000&validateCode=" + Settings::shared().string("telvix.validate_code") +
                              "&deviceid=6E1C3A4B0D5F4C7E9A213B8F2D9C0E11&type=other";
    check({
        {"a registration", "POST", IptvStandIn::kRegisterPath, json, registration().dump(), 200, nullptr},
        {"a key outside the set", "POST", IptvStandIn::kRegisterPath, json, with("extra", ""), 400, "15 keys"},
        {"a lower-case device id", "POST", IptvStandIn::kRegisterPath, json,
         with("imei", "6e1c3a4b0d5f4c7e9a213b8f2d9c0e11"), 400, "device identifier"},
        {"another brand", "POST", IptvStandIn::kRegisterPath, json, with("brand", "Other"), 400, "brand"},
        {"the phone login", "GET", login + "&version=1.0", {}, "", 200, nullptr},
        {"the phone login without version", "GET", login, {}, "", 400, "version"},
        {"the phone login with a parameter of its own", "GET", login + "&version=1.0&channel=1", {}, "", 400,
         "parameter channel is unknown"},
    });
}

TEST_F(TelvixStandInFormsTest, TheAnonymousLoginTheSuperLoginAndTheRegistrationTakeNoOtherParameter) {
    const std::string code = Settings::shared().string("telvix.validate_code");
    const std::string anonymous =
        std::string(IptvStandIn::kAnonymousLoginPath) + "?devicetype=MOBILE&deviceid=6E1C3A4B0D5F4C7E9A213B8F2D9C0E11&idType=1";
    const std::string super = std::string(IptvStandIn::kUserLoginPath) + "?username=13800000000&validateCode=" + code +
                              "&deviceid=6E1C3A4B0D5F4C7E9A213B8F2D9C0E11&type=other&uid=1001&userSource=3&version=1.0";
    const std::string registration = std::string(IptvStandIn::kRegisterUserPath) + "?username=13800000000&validateCode=" +
                                     code + "&uid=1001&userSource=3";
    check({
        {"the anonymous login", "GET", anonymous, {}, "", 200, nullptr},
        {"the anonymous login with more", "GET", anonymous + "&sk=1", {}, "", 400, "parameter sk is unknown"},
        {"the super login", "GET", super, {}, "", 200, nullptr},
        {"the super login with more", "GET", super + "&idType=1", {}, "", 400, "parameter idType is unknown"},
        {"the registration", "GET", registration, {}, "", 200, nullptr},
        {"the registration with more", "GET", registration + "&deviceid=1", {}, "", 400, "parameter deviceid is unknown"},
        {"the anonymous login with a parameter twice", "GET", anonymous + "&idType=1", {}, "", 400,
         "parameter idType is given twice"},
        {"the super login with a parameter twice", "GET", super + "&type=other", {}, "", 400, "parameter type is given twice"},
        {"the registration with a parameter twice", "GET", registration + "&uid=1001", {}, "", 400,
         "parameter uid is given twice"},
    });
}

// The login and the registration name each number's own platform user, and
// watch-to-earn answers that user's own figures: a number the fixtures hold
// nothing for has nothing watched or claimed, never the sandbox subscriber's.
TEST_F(TelvixStandInFormsTest, EachNumberIsAPlatformUserWithFiguresOfItsOwn) {
    httplib::Client client("127.0.0.1", server.port());
    const std::string code = Settings::shared().string("telvix.validate_code");
    auto uidOf = [&](const std::string& target) {
        auto response = client.Get(target);
        EXPECT_TRUE(response && response->status == 200);
        Value reply = response ? Value::parse(response->body, nullptr, false) : Value();
        return reply.is_object() && reply.contains("uid") ? reply["uid"].dump() : std::string();
    };
    struct Case {
        const char* number;
        const char* coins;
        const char* unexchanged;
    };
    std::set<std::string> uids;
    for (const auto& c : {Case{"13800000000", "290", "8000"}, Case{"13500000000", "360", "4000"},
                          Case{"13900000000", "70", "7500"}, Case{"13600000000", "0", "0"}, Case{"13300000000", "0", "0"}}) {
        SCOPED_TRACE(c.number);
        const std::string uid = uidOf(std::string(IptvStandIn::kUserLoginPath) + "?username=" + c.number +
                                      "&validateCode=" + code + "&deviceid=6E1C3A4B0D5F4C7E9A213B8F2D9C0E11&type=other&version=1.0");
        ASSERT_FALSE(uid.empty());
        EXPECT_TRUE(uids.insert(uid).second) << uid;
        EXPECT_EQ(uidOf(std::string(IptvStandIn::kRegisterUserPath) + "?username=" + c.number + "&validateCode=" + code +
                        "&uid=1001&userSource=3"),
                  uid);
        auto info = client.Post(IptvStandIn::kCoinInfoPath, "uid=" + uid, "application/x-www-form-urlencoded");
        ASSERT_TRUE(info);
        ASSERT_EQ(info->status, 200) << info->body;
        const Value figures = Value::parse(info->body, nullptr, false).value("info", Value::object());
        EXPECT_EQ(figures.value("uid", ""), uid);
        EXPECT_EQ(figures.value("exchangeCoin", ""), c.coins);
        EXPECT_EQ(figures.value("unExchangeTime", ""), c.unexchanged);
    }
}

TEST_F(TelvixStandInFormsTest, ThePlayRequestsTakeThePartnerATextRateLevelAndAReplaysPeriod) {
    auto replay = [](const char* key, const Value& value) {
        Value b{{"partnerid", Settings::shared().string("telvix.partnerid")}, {"ratelevel", "4"},
                {"playbackbegin", "20170305080000"}, {"playbackend", "20170305090000"}, {"userid", "13800000000"}};
        if (value.is_null()) b.erase(key);
        else b[key] = value;
        return b.dump();
    };
    // A fresh signature for every request: the stand-in takes a nonce once.
    std::vector<Form> forms = {
        {"a replay", "POST", IptvStandIn::kPlayBackPath, {}, replay("userid", "13800000000"), 200, nullptr},
        {"ratelevel as a number", "POST", IptvStandIn::kPlayBackPath, {}, replay("ratelevel", 4), 400, "ratelevel"},
        {"another partner", "POST", IptvStandIn::kPlayBackPath, {}, replay("partnerid", "1"), 400, "partnerid"},
        {"a replay without its end", "POST", IptvStandIn::kPlayBackPath, {}, replay("playbackend", Value()), 400,
         "playbackend"},
    };
    for (auto& f : forms) f.headers = signedHeaders();
    check(forms);
}

TEST_F(TelvixStandInFormsTest, WatchUploadsAndTheClaimTakeOnlyTheirForms) {
    const std::string uid = "1000000000000731";
    auto period = [&](const char* path, const char* key, const Value& value) {
        Value p = std::string(path) == IptvStandIn::kUploadWatchDataPath
                      ? Value{{"programeId", "1234"}, {"objectName", "午间新闻"}, {"startTime", "20170305081502"},
                              {"endTime", "20170305082002"}}
                      : Value{{"watchType", "4G"}, {"channelUuid", "2002"}, {"startTime", "20170305081502"},
                              {"endTime", "20170305082002"}, {"duration", "300"}};
        if (key) p[key] = value;
        return sealed(Value{{"uid", uid}, {"data", Value::array({p})}});
    };
    auto claim = [&](const std::string& token, bool pretty) {
        return sealed(Value{{"uid", uid}, {"level", "1"}, {"token", token}, {"deviceType", "IOS"}}, pretty);
    };
    const std::string data = IptvStandIn::kUploadWatchDataPath, record = IptvStandIn::kUploadWatchRecordPath;
    const std::string millis = uid + "_1488701702000", seconds = uid + "_1488701702";
    std::vector<Form> forms = {
        {"a watched period", "POST", data, {}, period(data.c_str(), nullptr, Value()), 200, nullptr},
        {"an extra member", "POST", data, {}, period(data.c_str(), "extra", "1"), 400, "no member extra"},
        {"a programeId that is no whole number", "POST", data, {}, period(data.c_str(), "programeId", "12.5"), 400,
         "programeId"},
        {"a time with dashes", "POST", data, {}, period(data.c_str(), "startTime", "2017-03-05 08:15:02"), 400,
         "yyyyMMddHHmmss"},
        {"a watch record", "POST", record, {}, period(record.c_str(), nullptr, Value()), 200, nullptr},
        {"an unknown watchType", "POST", record, {}, period(record.c_str(), "watchType", "5G"), 400, "watchType"},
        {"a wrong duration", "POST", record, {}, period(record.c_str(), "duration", "10"), 400, "duration"},
        {"a claim", "POST", IptvStandIn::kExchangePath, {}, claim(millis, true), 200, nullptr},
        {"a compact claim", "POST", IptvStandIn::kExchangePath, {}, claim(millis, false), 400, "pretty-printed"},
        {"a token in seconds", "POST", IptvStandIn::kExchangePath, {}, claim(seconds, true), 400, "milliseconds"},
    };
    for (auto& f : forms) f.headers = boxHeaders(f.body);
    check(forms);
}

TEST_F(TelvixStandInFormsTest, MediaAsksTheMobileNameOfThePlayersOnly) {
    const std::string live = "/media/live.m3u8";
    check({
        {"a player's fetch", "GET", live, {{"User-Agent", "###MOBILE"}}, "", 200, "#EXTM3U"},
        {"a fetch without the name", "GET", live, {}, "", 403, nullptr},
        // The push step's redirect leads here, signed as it was.
        {"the push step's fetch", "GET", live,
         {{"Authorization", OrbiskHttpHeaderManage::getAuthorization()}, {"X-WSSE", OrbiskHttpHeaderManage::getXWSSE()}},
         "", 200, "#EXTM3U"},
    });
}

TEST_F(TelvixStandInFormsTest, TheDetailQueryIsPercentEscaped) {
    const std::string stbExt = R"({"deviceGroupIds":[],"userGroupIds":[],"districtCode":"","abilities":["4K-0"]})";
    const std::string query = std::string(IptvStandIn::kMovieDetailPath) + "?templateId=" +
                              Settings::shared().string("telvix.catalogue_template_id") + "&programSeriesId=1&STBext=";
    check({
        {"escaped", "GET", query + httplib::detail::encode_query_param(stbExt), {}, "", 200, nullptr},
        {"as it stands", "GET", query + stbExt, {}, "", 400, "not escaped"},
    });
}
