#include <gtest/gtest.h>

#include "SekvoSDK/CoreAPIManage.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/SekvoAPI.h"
#include "SekvoTestSupport.h"

using sekvo::InputStream;
using sekvo::OutputStream;

namespace {
std::shared_ptr<InputStream> textStream(const std::string& t) { return InputStream::withData(platform::toBytes(t)); }
}  // namespace

TEST(CoreAPIManage, GatesAnswerAtOnceOnTheCallersThread) {
    CoreAPIManage manager;  // as the process starts: never initialised
    EXPECT_EQ(manager.checkResult(), 6);
    EXPECT_EQ(manager.initResult(), 0xFFFF);
    EXPECT_EQ(manager.operationQueue()->maxConcurrentOperationCount(), 5u);

    using Call = void (CoreAPIManage::*)(const std::string&, CoreAPIManage::InStream, CoreAPIManage::OutStream,
                                         sekvo::SekvoResultBlock);
    struct Case {
        Call call;
        sekvo::ResultCode code;
    } cases[] = {{&CoreAPIManage::protectDataInputStreamOutputStreamBlock, 6},
                 {&CoreAPIManage::encryptDataInputStreamOutputStreamBlock, 6},
                 {&CoreAPIManage::decryptDataInputStreamOutputStreamBlock, 6},
                 {&CoreAPIManage::dataSignInputStreamOutputStreamBlock, 0xFFFF},
                 {&CoreAPIManage::encryptDataSignInputStreamOutputStreamBlock, 0xFFFF}};
    for (const auto& c : cases) {
        auto out = OutputStream::toMemory();
        std::optional<sekvo::ResultCode> got;
        (manager.*c.call)("", textStream("data"), out, [&](sekvo::ResultCode code) { got = code; });
        EXPECT_EQ(got, c.code);  // before the call returned
        EXPECT_TRUE(out->data().empty());
    }
    EXPECT_EQ(manager.operationQueue()->operationCount(), 0u);
}

TEST(CoreAPIManage, LocalEncryptionStaysDecryptableAcrossCalls) {
    CoreAPIManage manager;
    manager.setCheckResult(0);  // initialisation asked for; the local key needs no certificate
    auto encrypt = [&](const std::string& plain) {
        auto out = OutputStream::toMemory();
        sekvotest::CodeWaiter w;
        manager.encryptDataInputStreamOutputStreamBlock("", textStream(plain), out, w.block());
        EXPECT_EQ(w.wait(), 0);
        return out->data();
    };
    auto decrypt = [&](const platform::Bytes& cipher) {
        auto out = OutputStream::toMemory();
        sekvotest::CodeWaiter w;
        manager.decryptDataInputStreamOutputStreamBlock("", InputStream::withData(cipher), out, w.block());
        EXPECT_EQ(w.wait(), 0);
        return platform::toString(out->data());
    };
    platform::Bytes first = encrypt("first secret");
    platform::Bytes second = encrypt(std::string(1024, 'b'));  // whole blocks: decrypts with success
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(decrypt(first), "first secret");
    EXPECT_EQ(decrypt(second), std::string(1024, 'b'));
}

TEST(CoreAPIManage, SignAndEncryptGetsAFreshSignKeyEachTime) {
    CoreAPIManage manager;
    manager.setInitResult(0);
    LocalDataLogic::sharedLocalData().updateLocalData([](LocalDataModel& m) {
        OpensslUtil::sharedOpensslUtil().generateKeyPairRSABlock(1024, [&](const std::string& a, const std::string& b) {
            m.userPublicKeyStr = a;
            m.userPrivateKeyStr = b;
        });
    });
    std::vector<std::string> outputs, keys;
    for (int i = 0; i < 2; ++i) {
        auto out = OutputStream::toMemory();
        sekvotest::CodeWaiter w;
        manager.encryptDataSignInputStreamOutputStreamBlock("13800000000", textStream("same request"), out, w.block());
        keys.push_back(LocalDataLogic::sharedLocalData().snapshot().signSymmetricKeyStr.value_or(""));
        EXPECT_EQ(w.wait(), 0);
        EXPECT_EQ(w.calls, 1);
        outputs.push_back(platform::toString(out->data()));
    }
    EXPECT_NE(outputs[0], outputs[1]);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(keys[0].size(), 33u);
}

TEST(SekvoAPI, InitialisationReturnsZeroAndOpensTheLocalGate) {
    sekvotest::forgetEverything();  // no certificate from an earlier test
    // No server answers here: the block later receives the transport failure.
    sekvotest::CodeWaiter w;
    EXPECT_EQ(SekvoAPI::initSDKUserNameAppIDSekvoEndPointDebugEnableBlock("token", "13800000000", "app",
                                                                          "https://127.0.0.1:1/cert", true, w.block()),
              0);
    EXPECT_EQ(CoreAPIManage::sharedCoreAPIManage().checkResult(), 0);
    // The signing gate stays closed while the initialisation runs and after it failed.
    std::optional<sekvo::ResultCode> now;
    SekvoAPI::encryptDataSignInputStreamOutputStreamBlock("", textStream("x"), OutputStream::toMemory(),
                                                          [&](sekvo::ResultCode c) { now = c; });
    EXPECT_EQ(now, 0xFFFF);
    EXPECT_EQ(w.wait(), 1);
    EXPECT_EQ(CoreAPIManage::sharedCoreAPIManage().initResult(), 1);
    // The key pair made on the way survives the failed request.
    auto model = LocalDataLogic::sharedLocalData().snapshot();
    EXPECT_TRUE(model.userPublicKeyStr && model.userPrivateKeyStr);
    EXPECT_FALSE(model.x509CerData);

    sekvotest::CodeWaiter local;
    auto out = OutputStream::toMemory();
    SekvoAPI::encryptDataInputStreamOutputStreamBlock("", textStream("ok"), out, local.block());
    EXPECT_EQ(local.wait(), 0);
    EXPECT_FALSE(out->data().empty());
}
