#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/Utils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cloud/CloudStandIn.h"

namespace {

struct Replies {
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> received;
    std::shared_ptr<FXBlockTarget> target = FXBlockTarget::targetWithSelector("didReply:", [this](const FXId& d) {
        std::lock_guard l(lock);
        received.push_back(FXDictionaryOf(d));
    });
    std::shared_ptr<FXDictionary> wait(std::size_t n) {
        EXPECT_TRUE(fxtest::waitFor([&] {
            std::lock_guard l(lock);
            return received.size() >= n;
        }));
        std::lock_guard l(lock);
        return received.size() >= n ? received[n - 1] : nullptr;
    }
};

class NDServiceIFAccessorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        NDManager::shareInstance();  // its HTTP settings: verified TLS, 490 rejected
        NDServiceIFAccessor::defaultAccessor();  // installs the codecs before the tests replace them
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        plain = new sandbox::CloudStandIn(http);
        secure = new sandbox::CloudStandIn();
        // These tests look at the transport: bare bodies, answered without the disk.
        plain->useDiskModel(false);
        secure->useDiskModel(false);
        plain->start();
        secure->start();
    }
    static void TearDownTestSuite() {
        plain->stop();
        secure->stop();
        delete plain;
        delete secure;
    }
    void SetUp() override {
        auto config = NDUtils::getConfigInfo();
        config->strRifUrl = plain->baseUrl();
        config->strHttpsRifUrl = secure->baseUrl();
        config->strMarketUrl = secure->baseUrl();
        config->use_https_all = false;
        config->use_https_orlenta_file = true;
        config->use_https_orlenta_share = false;
        config->use_https_orlenta_msg = false;
        config->strUserID = "13800000000";
        config->strToken = "sandbox-cloud-token";
        NDUtils::saveConfigInfo(config);
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey("device-1", "user_devicetoken");
        sandbox::CloudStandIn::User user;
        user.deviceToken = "device-1";
        plain->setUser(user);
        secure->setUser(user);
        plain->clearRequests();
        secure->clearRequests();
    }
    void TearDown() override {
        for (int type = 0; type < NDServiceIFAccessor::kRequestTypeCount; ++type) {
            NDServiceIFAccessor::setBuilderForRequestType(type, nullptr);
            NDServiceIFAccessor::setReaderForRequestType(type, nullptr);
        }
        NDUtils::releaseConfigInfo();
    }
    // A builder that sends `body`, or the bare root of the type.
    static void bodyFor(std::int32_t type, std::optional<std::string> body = std::nullopt) {
        std::string text = body ? *body : std::string("<") + NDServiceIFAccessor::requestType(type).root + "/>";
        NDServiceIFAccessor::setBuilderForRequestType(type, [text](const FXId&) {
            auto request = std::make_shared<NDHttpRequest>();
            request->strBody = text;
            return request;
        });
        NDServiceIFAccessor::setReaderForRequestType(type, [](const std::optional<std::string>& reply,
                                                               const std::shared_ptr<FXDictionary>& dict) {
            NDUtils::parseRootelementOutputElementOutputDict(reply, nullptr, dict);
        });
    }
    std::uint32_t send(std::int32_t type, Replies& replies, FXId input = {}) {
        return NDServiceIFAccessor::defaultAccessor()->sendRequestTypeWithInputWithTargetWithActionWithObject(
            type, input, replies.target, "didReply:", FXId(std::string("op")));
    }

    static inline sandbox::CloudStandIn* plain = nullptr;
    static inline sandbox::CloudStandIn* secure = nullptr;
    platform::testing::ScopedSetting ca{"net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string()};
};

std::string replyText(const std::shared_ptr<FXDictionary>& d, const std::string& key) {
    auto v = d ? d->objectForKeyAs<std::string>(key) : nullptr;
    return v ? *v : "<none>";
}

int status(const std::shared_ptr<FXDictionary>& d) {
    auto v = d ? d->objectForKeyAs<int>(kFXHttpRespHttpResultCode) : nullptr;
    return v ? *v : -1;
}
bool succeeded(const std::shared_ptr<FXDictionary>& d) {
    auto v = d ? d->objectForKeyAs<bool>(kFXHttpRespIsSucc) : nullptr;
    return v && *v;
}

}  // namespace

TEST_F(NDServiceIFAccessorTest, EveryTypeHasItsRowAndAHandler) {
    auto accessor = NDServiceIFAccessor::defaultAccessor();
    for (int type = 0; type < NDServiceIFAccessor::kRequestTypeCount; ++type)
        EXPECT_EQ(NDServiceIFAccessor::requestType(type).type, type);
    EXPECT_STREQ(NDServiceIFAccessor::requestType(31).path, "/solvaneApp/devapp/ICatalog");
    EXPECT_EQ(NDServiceIFAccessor::requestType(31).base, NDServiceBase::Trans);
    EXPECT_STREQ(NDServiceIFAccessor::requestType(13).path, "/solvaneApp/devapp/ICatalog");
    EXPECT_TRUE(accessor->respondsToSelector("handleDelCatalogContentResponse:withCallbackInfo:"));
    Replies replies;
    NDServiceIFAccessor::setBuilderForRequestType(20, nullptr);
    EXPECT_EQ(send(20, replies), 0u) << "no builder: nothing sent";
    EXPECT_EQ(accessor->getDiskInfoWithMsisdnWithTargetWithActionWithObject(std::nullopt, replies.target, "didReply:", {}),
              0u);
}

TEST_F(NDServiceIFAccessorTest, AddressesAndHeadersFollowTheSwitches) {
    for (int type : {20, 6, 83, 26, 3}) bodyFor(type);
    Replies replies;
    ASSERT_NE(send(20, replies), 0u);
    auto getDisk = replies.wait(1);
    EXPECT_EQ(replyText(getDisk, "resultCode"), "0");
    ASSERT_NE(send(6, replies), 0u);
    replies.wait(2);
    ASSERT_NE(send(83, replies), 0u);
    replies.wait(3);
    ASSERT_NE(send(26, replies), 0u);
    replies.wait(4);
    ASSERT_NE(send(3, replies), 0u);
    replies.wait(5);

    ASSERT_EQ(secure->requestCount("/solvaneApp/devapp/ICatalog"), 1u);
    EXPECT_EQ(plain->requestCount("/solvaneApp/devapp/ICatalog"), 0u);
    ASSERT_EQ(plain->requestCount("/solvaneApp/devapp/IOutLink"), 1u);
    auto advert = secure->requests("/nimmk/api/IAdvert").at(0);
    EXPECT_FALSE(advert.hasHeader("Authorization"));
    EXPECT_EQ(advert.header("Pragma"), "no-cache");
    auto remove = secure->requests("/solvaneApp/devapp/IContent");
    ASSERT_EQ(remove.size(), 2u);
    for (const auto& r : remove) {
        bool isRemove = r.body.find("delCatalogContent") != std::string::npos;
        EXPECT_EQ(r.hasHeader("x-deviceid"), isRemove) << r.body;
        if (isRemove) {
            EXPECT_EQ(r.header("x-deviceid"), Utils::md5(std::string("device-1")));
        }
    }

    // all switches to the HTTPS base
    auto config = NDUtils::getConfigInfo();
    config->use_https_all = true;
    NDUtils::saveConfigInfo(config);
    ASSERT_NE(send(6, replies), 0u);
    replies.wait(6);
    EXPECT_EQ(secure->requestCount("/solvaneApp/devapp/IOutLink"), 1u);
}

TEST_F(NDServiceIFAccessorTest, ExtraHeadersCountOnlyWhereTheTypeTakesThem) {
    bodyFor(27);
    bodyFor(20);
    auto input = std::make_shared<NDRequestBase>();
    input->requestHeader["X-Extra"] = "1";
    Replies replies;
    ASSERT_NE(send(27, replies, FXWrap(input)), 0u);
    replies.wait(1);
    ASSERT_NE(send(20, replies, FXWrap(input)), 0u);
    replies.wait(2);
    for (const auto& r : secure->requests("/solvaneApp/devapp/ICatalog"))
        EXPECT_EQ(r.hasHeader("X-Extra"), r.body.find("copyContentCatalog") != std::string::npos) << r.body;
}

TEST_F(NDServiceIFAccessorTest, RepliesAreTracedCutAndMasked) {
    bodyFor(11, std::string("<addMsg><pwd>s3cret</pwd><name>n</name></addMsg>"));
    Replies replies;
    {
        NDTraceTail trace;
        secure->script("addMsg", sandbox::CloudStandIn::Scripted::notXml(std::string(2001, 'a')));
        plain->script("addMsg", sandbox::CloudStandIn::Scripted::notXml(std::string(2001, 'a')));
        ASSERT_NE(send(11, replies), 0u);
        auto reply = replies.wait(1);
        EXPECT_EQ(replyText(reply, "resultCode"), "<none>") << "not XML: nothing read";
        EXPECT_TRUE(trace.contains("responseSummary:" + std::string(2000, 'a') + "..."));
        EXPECT_FALSE(trace.contains(std::string(2001, 'a')));
        EXPECT_TRUE(trace.contains("createAddMsg, strXml:<addMsg><pwd>***</pwd><name>n</name></addMsg>."));
        EXPECT_FALSE(trace.contains("s3cret"));
        EXPECT_FALSE(trace.contains("sandbox-cloud-token"));
    }
    {
        NDTraceTail trace;
        plain->script("addMsg", sandbox::CloudStandIn::Scripted::notXml(std::string(2000, 'b')));
        ASSERT_NE(send(11, replies), 0u);
        replies.wait(2);
        EXPECT_TRUE(trace.contains("responseString:" + std::string(2000, 'b')));
    }
}

TEST_F(NDServiceIFAccessorTest, TheStandInRefusesWhatTheServiceWould) {
    Replies replies;
    bodyFor(20, std::string("<getDisk>"));
    ASSERT_NE(send(20, replies), 0u);
    auto notWellFormed = replies.wait(1);
    EXPECT_EQ(status(notWellFormed), 400);
    bodyFor(20, std::string("<getOutLink/>"));
    ASSERT_NE(send(20, replies), 0u);
    EXPECT_EQ(status(replies.wait(2)), 400) << "root of another path";
    bodyFor(20);
    auto config = NDUtils::getConfigInfo();
    config->strToken = "stale";
    NDUtils::saveConfigInfo(config);
    ASSERT_NE(send(20, replies), 0u);
    EXPECT_EQ(status(replies.wait(3)), 400) << "another user's token";
}

TEST_F(NDServiceIFAccessorTest, ScriptedOutcomes) {
    bodyFor(20);
    Replies replies;
    secure->script("getDisk", sandbox::CloudStandIn::Scripted::code("200049101", "bad"));
    ASSERT_NE(send(20, replies), 0u);
    auto coded = replies.wait(1);
    EXPECT_EQ(replyText(coded, "resultCode"), "200049101");
    EXPECT_EQ(replyText(coded, "desc"), "bad");
    secure->script("getDisk", sandbox::CloudStandIn::Scripted::httpStatus(490));
    ASSERT_NE(send(20, replies), 0u);
    auto rejected = replies.wait(2);
    EXPECT_EQ(status(rejected), 490);
    EXPECT_FALSE(rejected->containsKey("resultCode")) << "a rejected status ends without its body";
    secure->script("getDisk", sandbox::CloudStandIn::Scripted::drop());
    ASSERT_NE(send(20, replies), 0u);
    EXPECT_FALSE(succeeded(replies.wait(3)));
}
