// The envelope's wire form as the client writes it is the only one the
// stand-in takes: its four fields once each in the order of their numbers,
// the content as Base64 in one line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using platform::Value;

namespace {

// One length-delimited field of the protobuf wire form (short values only).
std::string field(int number, const std::string& value) {
    std::string out;
    out += char(number << 3 | 2);
    std::size_t n = value.size();
    do {
        out += char((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
        n >>= 7;
    } while (n);
    return out + value;
}

// A request message enciphered with the shared key, as Base64 broken or not.
std::string enciphered(const std::string& plain, platform::Base64::LineLength lines = platform::Base64::LineLength::None,
                       std::string_view ending = "\r\n") {
    auto key = platform::Cipher::keyFromText(platform::Settings::shared().string("transport.content_key"), 24);
    auto cipher = platform::Cipher::encrypt({}, *key, platform::ByteView(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    return platform::Base64::encode(*cipher, lines, ending);
}

// The content of an SMS-code request (cellphone, then a field long enough to
// span lines when asked to break them).
std::string content(platform::Base64::LineLength lines, std::string_view ending = "\r\n") {
    return enciphered(field(1, "13800000000") + field(2, std::string(90, 'x')), lines, ending);
}

class EnvelopeFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
    }
    void TearDown() override {
        server.stop();
        Settings().clearOverrides();
    }
    static platform::Settings& Settings() { return platform::Settings::shared(); }

    // Status and resultMsg of the stand-in's answer to these envelope bytes.
    std::pair<int, std::string> post(const std::string& envelope) {
        platform::HttpRequest request;
        request.method = "POST";
        request.url = server.url(sandbox::MsgPortStandIn::kPath);
        request.body = platform::Bytes(envelope.begin(), envelope.end());
        request.headers.set("cellphone", "13800000000");
        const auto result = platform::HttpClient::fetch(request);
        EXPECT_TRUE(result.ok());
        if (!result.ok()) return {0, ""};
        const Value reply = Value::parse(result.response->text(), nullptr, false);
        return {result.response->status, reply.is_object() ? reply["content"].value("resultMsg", "") : ""};
    }

    sandbox::MsgPortStandIn server;
};

const std::string kType = field(1, "1.2.1");
const std::string kTime = field(2, "2026-12-27 20:00:00");
const std::string kVersion = field(4, "1|100");

TEST_F(EnvelopeFormTest, FieldsOutOfTheirOrderOrTwiceAreRefused) {
    const std::string body = field(3, content(platform::Base64::LineLength::None));
    const struct {
        std::string envelope;
        int status;
        std::string refusal;
    } cases[] = {
        {kType + kTime + body + kVersion, 200, "成功"},
        {kTime + kType + body + kVersion, 400, "envelope field 1 out of its order"},
        {kType + kTime + kVersion + body, 400, "envelope field 3 out of its order"},
        {kType + kType + kTime + body + kVersion, 400, "envelope field 1 out of its order"},
        {kType + kTime + body + kVersion + kVersion, 400, "envelope field 4 out of its order"},
    };
    for (const auto& c : cases) {
        const auto [status, message] = post(c.envelope);
        EXPECT_EQ(status, c.status) << c.refusal;
        EXPECT_EQ(message, c.refusal);
    }
    EXPECT_EQ(server.decoded().size(), 1u);
}

TEST_F(EnvelopeFormTest, ContentBrokenIntoLinesIsRefused) {
    using L = platform::Base64::LineLength;
    const struct {
        std::string text;
        int status;
        std::string refusal;
    } cases[] = {
        {content(L::None), 200, "成功"},
        {content(L::Every64), 400, "content is Base64 broken into lines"},
        {content(L::Every76, "\n"), 400, "content is Base64 broken into lines"},
        {content(L::None) + "\r\n", 400, "content is Base64 broken into lines"},
        {" " + content(L::None), 400, "content is not Base64"},
    };
    for (const auto& c : cases) {
        ASSERT_GT(content(L::None).size(), 76u);
        const auto [status, message] = post(kType + kTime + field(3, c.text) + kVersion);
        EXPECT_EQ(status, c.status) << c.refusal;
        EXPECT_EQ(message, c.refusal);
    }
    EXPECT_EQ(server.decoded().size(), 1u);
}

// A hold names a message type, whichever form the request takes: a request
// of another type passes, the held one is answered only once let go.
TEST_F(EnvelopeFormTest, AHoldCatchesTheNextRequestOfItsTypeEnvelopedOrPlain) {
    const std::string envelope = kType + kTime + field(3, content(platform::Base64::LineLength::None)) + kVersion;
    const std::string plain =
        Value{{"msgType", "1.2.1"}, {"createTime", "2026-12-27 20:00:00"}, {"content", {{"cellphone", "13800000000"}}}}.dump();
    for (const std::string& held : {envelope, plain}) {
        SCOPED_TRACE(held == plain ? "plain JSON" : "enveloped");
        auto hold = server.hold("1.2.1");
        const std::string login = field(1, "13800000000") + field(2, "123456") + field(3, "1234");
        EXPECT_EQ(post(field(1, "1.21.1") + kTime + field(3, enciphered(login)) + kVersion).second, "成功");
        EXPECT_FALSE(hold->caught());
        std::atomic<bool> answered = false;
        std::pair<int, std::string> answer;
        std::thread asking([&] {
            answer = post(held);
            answered = true;
        });
        EXPECT_TRUE(platform::testing::waitFor([&] { return hold->caught(); }));
        EXPECT_FALSE(answered);
        hold->release();
        asking.join();
        EXPECT_EQ(answer, (std::pair<int, std::string>{200, "成功"}));
    }
}

// Wrong passwords and SMS codes count against the number: after five in a
// row even the right ones are refused as too many sign-ins, until the lockout
// has run out; other numbers and a sign-in before the fifth are not touched.
TEST_F(EnvelopeFormTest, FiveRefusedSignInsInARowLockTheNumberForAWhile) {
    Settings().set("sandbox.signin_lockout_seconds", 1.5);
    auto signIn = [&](const std::string& cellphone, const std::string& password, const std::string& smsCode) {
        const std::string login = field(1, cellphone) + field(2, password) + field(3, smsCode);
        const auto [status, message] = post(field(1, "1.21.1") + kTime + field(3, enciphered(login)) + kVersion);
        EXPECT_EQ(status, 200);
        return message;
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(signIn("13800000000", "654321", "1234"), "密码错误");
    EXPECT_EQ(signIn("13800000000", "123456", "1234"), "成功");  // a sign-in starts the count again
    for (int i = 0; i < 3; ++i) EXPECT_EQ(signIn("13800000000", "654321", "1234"), "密码错误");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(signIn("13800000000", "123456", "9999"), "验证码错误");
    EXPECT_EQ(signIn("13800000000", "123456", "1234"), "登录次数过多，请稍后再试");
    EXPECT_EQ(signIn("13900000000", "123456", "1234"), "成功");
    EXPECT_EQ(signIn("13100000000", "123456", "1234"), "用户不存在");
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));
    EXPECT_EQ(signIn("13800000000", "123456", "1234"), "成功");
    // The count starts anew: four wrong ones do not lock it again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(signIn("13800000000", "654321", "1234"), "密码错误");
    EXPECT_EQ(signIn("13800000000", "123456", "1234"), "成功");
}

}  // namespace
