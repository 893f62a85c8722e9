#include <gtest/gtest.h>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/CoreAPIManage.h"
#include "SekvoSDK/EncodeSignOperation.h"
#include "SekvoSDK/HashTool.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/OpensslWapper.h"
#include "SekvoSDK/SignOperation.h"
#include "SekvoTestSupport.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

using sekvo::InputStream;
using sekvo::OutputStream;
using namespace std::chrono_literals;

namespace {

struct UserKeys {
    std::string pub, priv;
};
const UserKeys& user() {
    static UserKeys k = [] {
        UserKeys out;
        OpensslUtil::sharedOpensslUtil().generateKeyPairRSABlock(
            1024, [&](const std::string& a, const std::string& b) { out = {a, b}; });
        return out;
    }();
    return k;
}

void storeUser(std::optional<std::string> cerID, std::optional<std::string> sim = "4601234567890") {
    LocalDataLogic::sharedLocalData().updateLocalData([&](LocalDataModel& m) {
        m.userPublicKeyStr = user().pub;
        m.userPrivateKeyStr = user().priv;
        m.appID = "wallet";
        m.userName = "13800000000";
        m.deviceIdentity = "123456789012345";
        m.simIdentity = sim;
        m.cerID = cerID;
    });
}

bool verifies(const std::string& signedText, const std::string& signatureB64) {
    return OpensslUtil::sharedOpensslUtil().verifyDataLengthSignDataLength(
        user().pub, reinterpret_cast<const std::uint8_t*>(signedText.data()), static_cast<std::int32_t>(signedText.size()),
        reinterpret_cast<const std::uint8_t*>(signatureB64.data()), static_cast<std::int32_t>(signatureB64.size()));
}

std::string b64md5(const std::string& text) {
    return sekvo::Base64::encode(sekvo::OpensslWapper::digest(platform::toBytes(text), "md5"));
}

CoreAPIManage& signManager() {
    static CoreAPIManage* m = new CoreAPIManage;
    return *m;
}

sekvo::ResultCode runSign(std::shared_ptr<InputStream> in, std::shared_ptr<OutputStream> out) {
    std::optional<sekvo::ResultCode> code;
    signManager().signOperationOutputStreamSuccessFailure(
        in, out, [&](auto&) { code = 0; }, [&](auto&, sekvo::ResultCode c) { code = c; });
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return code.has_value(); }, 30s));
    return code.value_or(0xEEEE);
}

sekvo::ResultCode runEncodeSign(std::shared_ptr<InputStream> in, std::shared_ptr<OutputStream> out,
                                const std::string& key) {
    std::optional<sekvo::ResultCode> code;
    int calls = 0;
    signManager().encodeSignOperationOutputStreamSymmetricKeySuccessFailure(
        in, out, key, [&](auto&) { code = 0, ++calls; }, [&](auto&, sekvo::ResultCode c) { code = c, ++calls; });
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return code.has_value(); }, 60s));
    platform::RunLoop::main().runFor(std::chrono::milliseconds(0));
    EXPECT_EQ(calls, 1);
    return code.value_or(0xEEEE);
}

}  // namespace

TEST(SignOperation, SignTextBindsIdentitiesCertificateAndContent) {
    storeUser("CERT9");
    auto out = OutputStream::toMemory();
    ASSERT_EQ(runSign(InputStream::withData(platform::toBytes("pay 5")), out), 0);
    std::string text = platform::toString(out->data());
    ASSERT_EQ(text.substr(0, 9), "CERT9#00#");
    std::string identity = "wallet#13800000000#123456789012345#4601234567890#" + b64md5("pay 5");
    EXPECT_TRUE(verifies("CERT9#" + b64md5(identity), text.substr(9)));
}

TEST(SignOperation, AbsentValuesLeaveOutTheirSeparatorsAndDigestNamesPickCodes) {
    storeUser(std::nullopt, std::nullopt);
    auto model = LocalDataLogic::sharedLocalData().snapshot();
    std::string content = sekvo::Base64::encode(sekvo::OpensslWapper::digest({}, "md5"));
    auto text = SignOperation::signTextForContentDigest(model, content, "md5");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->substr(0, 3), "00#");
    EXPECT_TRUE(verifies(b64md5("wallet#13800000000#123456789012345#" + content), text->substr(3)));

    model.simIdentity = "";  // present but empty: its "#" stays
    text = SignOperation::signTextForContentDigest(model, content, "md5");
    EXPECT_TRUE(verifies(b64md5("wallet#13800000000#123456789012345##" + content), text->substr(3)));

    EXPECT_EQ(SignOperation::signTextForContentDigest(model, content, "sha1")->substr(0, 3), "01#");
    EXPECT_EQ(SignOperation::signTextForContentDigest(model, content, "sha256")->substr(0, 3), "02#");
    model.userPrivateKeyStr.reset();
    EXPECT_FALSE(SignOperation::signTextForContentDigest(model, content, "md5"));
}

TEST(SignOperation, NoPrivateKeyOrNoRoomFailsWith4095) {
    LocalDataLogic::sharedLocalData().updateLocalData([](LocalDataModel& m) { m.userPrivateKeyStr.reset(); });
    auto out = OutputStream::toMemory();
    EXPECT_EQ(runSign(InputStream::withData(platform::toBytes("x")), out), 0x0FFF);
    EXPECT_TRUE(out->data().empty());
    storeUser("C");
    EXPECT_EQ(runSign(InputStream::withData(platform::toBytes("x")), OutputStream::toBuffer(10)), 0x0FFF);
}

TEST(EncodeSignOperation, ThreePartsThatTheHolderOfTheServerKeyCanOpen) {
    storeUser("CERT9");
    std::string key = std::string(16, 'S') + "$" + std::string(16, 'K');
    struct Case {
        std::size_t size;
    } cases[] = {{0}, {1}, {1024}, {3000}};
    for (const auto& c : cases) {
        platform::Bytes plain(c.size, 'r');
        auto out = OutputStream::toMemory();
        ASSERT_EQ(runEncodeSign(InputStream::withData(plain), out, key), 0) << c.size;
        std::string text = platform::toString(out->data());
        auto d1 = text.find('$'), d2 = text.find('$', d1 + 1);
        ASSERT_NE(d2, std::string::npos);
        EXPECT_EQ(d1, 172u);
        platform::Bytes content = sekvo::Base64::decode(text.substr(d1 + 1, d2 - d1 - 1));
        EXPECT_EQ(content.size(), (c.size / 16 + 1) * 16) << c.size;
        EXPECT_EQ(OpensslUtil::sharedOpensslUtil().AESOperationEncryptFlagDataLength(key, false, content.data(), content.size()),
                  plain);
        std::string sign = text.substr(d2 + 1);
        ASSERT_EQ(sign.substr(0, 9), "CERT9#00#");
        std::string identity = "wallet#13800000000#123456789012345#4601234567890#" +
                               sekvo::Base64::encode(sekvo::OpensslWapper::digest(plain, "md5"));
        EXPECT_TRUE(verifies("CERT9#" + b64md5(identity), sign.substr(9)));
    }
}

TEST(EncodeSignOperation, LimitsAndFailures) {
    storeUser(std::nullopt);
    std::string key = std::string(16, 'S') + "$" + std::string(16, 'K');

    auto exact = OutputStream::toMemory();
    EXPECT_EQ(runEncodeSign(InputStream::withData(platform::Bytes(sekvo::kMaxSignInput, 1)), exact, key), 0);
    EXPECT_EQ(platform::toString(exact->data()).find("$00#") != std::string::npos, true);

    auto in = InputStream::withData(platform::Bytes(sekvo::kMaxSignInput + 1, 1));
    auto over = OutputStream::toMemory();
    EXPECT_EQ(runEncodeSign(in, over, key), 9);
    EXPECT_EQ(over->data().size(), 173u);  // the key part and the first "$" only
    EXPECT_EQ(in->streamStatus(), sekvo::StreamStatus::Closed);
    EXPECT_EQ(over->streamStatus(), sekvo::StreamStatus::Closed);

    // The wallet's fixed 4096-byte buffer: a request that does not fit fails.
    EXPECT_EQ(runEncodeSign(InputStream::withData(platform::Bytes(4000, 1)), OutputStream::toBuffer(4096), key), 0x0FFF);
    EXPECT_EQ(runEncodeSign(InputStream::withData(platform::Bytes(10, 1)), OutputStream::toBuffer(0), key), 0x0FFF);

    // A key part that RSA could not make is not written as if it were one.
    platform::Settings::shared().set("sekvo.server_public_key", user().pub);  // PKCS#1, not SubjectPublicKeyInfo
    auto broken = OutputStream::toMemory();
    EXPECT_NE(runEncodeSign(InputStream::withData(platform::Bytes(10, 1)), broken, key), 0);
    EXPECT_TRUE(broken->data().empty());
    platform::Settings::shared().clearOverrides();

    // No private key: no sign part without a signature.
    LocalDataLogic::sharedLocalData().updateLocalData([](LocalDataModel& m) { m.userPrivateKeyStr.reset(); });
    EXPECT_EQ(runEncodeSign(InputStream::withData(platform::Bytes(10, 1)), OutputStream::toMemory(), key), 0x0FFF);
}
