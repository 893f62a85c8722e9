// The account-service actions against the cloud service stand-in: one
// request, one callback, then the verdict; the failures' notices; the
// application lock's facade.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Action/NDAccountActions.h"
#include "DUZeruvuvoz/Action/UserInfo/GetLevelAction.h"
#include "DUZeruvuvoz/Model/CommDefine/AdvertParam.h"
#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"
#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"
#include "DUZeruvuvoz/Model/GetLevelParam.h"
#include "DUZeruvuvoz/Model/QueryUserInfosParam.h"
#include "DUZeruvuvoz/Model/SetSvcSettingParam.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"

namespace {

class NDAccountActionsTest : public NDCloudNoticesTest {
protected:
    void SetUp() override {
        NDCloudNoticesTest::SetUp();
        // Other suites of this program put stand-ins in the registry and the codec rows.
        NDAccountActions::registerActionClasses();
        NDUtils::installAccountCodec();
        auto config = NDUtils::getConfigInfo();
        config->strMarketUrl = service->baseUrl();
        NDUtils::saveConfigInfo(config);
    }
    std::shared_ptr<SetSvcSettingInput> settings() {
        auto input = make<SetSvcSettingInput>();
        input->setSvcSettingReq = std::make_shared<SetSvcSettingReq>();
        input->setSvcSettingReq->account = kAccount;
        input->setSvcSettingReq->shareNotify = "1";
        return input;
    }
    std::shared_ptr<GetLevelInput> level() {
        auto input = make<GetLevelInput>();
        input->getLevelReq = std::make_shared<GetLevelReq>();
        input->getLevelReq->level = 3;
        return input;
    }
    std::string lastBodyOf(const std::string& rootElement) const {
        std::string body;
        for (const auto& r : service->requests())
            if (sandbox::CloudStandIn::rootOf(r.body) == rootElement) body = r.body;
        return body;
    }
    // One operation from start to end: exactly one callback.
    std::shared_ptr<FXDictionary> once(std::uint32_t sequence) {
        auto out = finished(sequence);
        EXPECT_EQ(out.size(), 1u) << "one callback per operation";
        return out.empty() ? FXDictionary::dictionary() : out[0];
    }
};

}  // namespace

TEST_F(NDAccountActionsTest, AZeroReplySucceedsWithOneCallbackAndNoNotice) {
    auto input = settings();
    auto sequence = manager->setSvcSettingError(input, nullptr);
    auto reply = once(sequence);
    auto op = operationOf(reply);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->type, 82);
    EXPECT_EQ(op->sequence, sequence);
    EXPECT_TRUE(op->isSuccess);
    EXPECT_EQ(op->resultCode, "0");
    EXPECT_EQ(reply->objectForKeyAs<SetSvcSettingInput>(ND_COMPONET_KEY_REQUEST_INFO), input);
    EXPECT_FALSE(reply->objectForKey(ND_COMPONET_KEY_RESPONSE_INFO).has_value());
    EXPECT_TRUE(noticesAfter(sequence).empty());
}

TEST_F(NDAccountActionsTest, FailuresAreCalledBackThenNotifiedInTheActionsDomain) {
    struct Case {
        Scripted reply;
        bool exchanged;
        std::optional<std::string> code;
        const char* noticeCode;
    };
    for (const auto& c : {Case{Scripted::drop(), false, "-1", "-1"},
                          Case{Scripted::code("200000501"), true, "200000501", "200000501"},
                          Case{Scripted::code("101"), true, "101", "101"},
                          Case{Scripted::code(" 0"), true, " 0", "0"},
                          Case{Scripted::code("00"), true, "00", "0"}}) {
        notices.clear();
        service->script("getLevel", c.reply);
        auto sequence = manager->getLevelError(level(), nullptr);
        auto op = operationOf(once(sequence));
        ASSERT_TRUE(op);
        EXPECT_EQ(op->isSuccess, c.exchanged) << c.reply.resultCode;
        EXPECT_EQ(op->resultCode, c.code);
        auto posted = noticesAfter(sequence);
        ASSERT_EQ(posted.size(), 1u) << c.reply.resultCode;
        EXPECT_EQ(posted[0]["errDomain"], "GetLevelAction");
        EXPECT_EQ(posted[0]["resultCode"], c.noticeCode);
    }
}

TEST_F(NDAccountActionsTest, AReplyForAnEndedOperationChangesNothing) {
    auto sequence = manager->getLevelError(level(), nullptr);
    auto op = operationOf(once(sequence));
    ASSERT_TRUE(op);
    NDTraceTail trace;
    auto late = FXDictionary::dictionary();
    late->setObjectForKey(FXId(true), "fx_http_resp_is_succ");
    late->setObjectForKey(std::string("0"), "resultCode");
    late->setObjectForKey(FXWrap(op), "fx_http_resp_cbk_obj");
    GetLevelAction::defaultInstance()->handleReply(FXWrap(late));
    EXPECT_TRUE(trace.contains("session can not be nil!"));
    EXPECT_EQ(callbacks(), 0u);
    EXPECT_TRUE(noticesAfter(sequence).empty());
}

TEST_F(NDAccountActionsTest, NewerActionsTraceTheirCallbackAndForwardTheirOwnKey) {
    service->script("queryUserInfos", Scripted::code("0"));
    NDTraceTail trace;
    auto input = make<QueryUserInfosReq>();
    input->account = kAccount;
    auto reply = once(manager->queryUserInfosError(input, nullptr));
    EXPECT_EQ(operationOf(reply)->resultCode, "0");
    EXPECT_TRUE(trace.contains("QueryUserInfosAction callBack resultCode:0"));
    EXPECT_NE(lastBodyOf("queryUserInfos").find("<queryUserInfosReq><account>13800000000</account><filter></filter>"),
              std::string::npos);
}

TEST_F(NDAccountActionsTest, MarketingActionsCopyTheDescription) {
    service->script("getPushMsg", Scripted::code("2", "busy"));
    auto reply = once(manager->getPushMsgError(make<GetPushMsgInput>(), nullptr));
    EXPECT_EQ(operationOf(reply)->resultCode, "2");
    EXPECT_EQ(operationOf(reply)->resultDesc, "busy");

    service->script("getAdvert", Scripted::drop());
    auto advert = make<GetAdvertInput>();
    advert->advertPos = "home";
    auto sequence = manager->getAdvertError(advert, nullptr);
    reply = once(sequence);
    EXPECT_EQ(operationOf(reply)->resultCode, "-1");
    EXPECT_EQ(operationOf(reply)->resultDesc, "");
    EXPECT_FALSE(reply->objectForKey(ND_COMPONET_KEY_RESPONSE_INFO).has_value());
    auto posted = noticesAfter(sequence);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back()["errDomain"], "GetAdvertAction");
}

TEST_F(NDAccountActionsTest, AdvertAndClickInputsAreCheckedByLength) {
    struct Case {
        std::size_t pos, prov, area;
        bool accepted;
    };
    for (const auto& c : {Case{64, 16, 16, true}, Case{65, 0, 0, false}, Case{1, 0, 17, false}, Case{0, 0, 0, false},
                          Case{1, 17, 0, false}}) {
        auto input = make<GetAdvertInput>();
        input->advertPos = std::string(c.pos, 'p');
        input->provCode = std::string(c.prov, '1');
        input->areaCode = std::string(c.area, '2');
        platform::Error error{"none", 0, ""};
        auto sequence = manager->getAdvertError(input, &error);
        EXPECT_EQ(sequence != 0, c.accepted) << c.pos << "/" << c.prov << "/" << c.area;
        if (c.accepted) {
            EXPECT_EQ(error.domain, "none");
            finished(sequence);
        } else {
            EXPECT_EQ(error, (platform::Error{"NIMBRAErrorDomain", 6, ""}));
        }
    }
    auto click = make<RptClickMsgInput>();
    auto reply = once(manager->rptClickMsgError(click, nullptr));
    EXPECT_EQ(operationOf(reply)->resultCode, "0") << "empty values are valid";
    click->msgInfoId = std::string(33, 'm');
    platform::Error error;
    EXPECT_EQ(manager->rptClickMsgError(click, &error), 0u);
    EXPECT_EQ(error.code, 6);
    EXPECT_EQ(manager->rptClickMsgError(nullptr, &error), 0u);
}

TEST_F(NDAccountActionsTest, TheLockAnswersAtOnceWithItsFixedReplies) {
    platform::Error untouched{"none", 42, ""};
    auto status = make<GetAppLoginStatusInput>();
    EXPECT_EQ(manager->getAppLoginStatusError(status, &untouched), 1u);
    ASSERT_EQ(callbacks(), 1u) << "called back before the operation returned";
    auto reply = callback(1);
    EXPECT_EQ(operationOf(reply)->type, 102);
    EXPECT_EQ(operationOf(reply)->resultCode, std::nullopt);
    EXPECT_EQ(reply->objectForKeyAs<GetAppLoginStatusInput>(ND_COMPONET_KEY_REQUEST_INFO), status);
    auto state = responseOf<GetAppLoginStatusOutput>(reply);
    ASSERT_TRUE(state && state->appLoginRspInfo);
    EXPECT_EQ(state->appLoginRspInfo->status, "4");

    EXPECT_EQ(manager->getPwdQuestionError(make<GetPwdQuestionReq>(), &untouched), 7u);
    auto question = responseOf<GetPwdQuestionRes>(callback(2));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->question, "我的名字是什么？");
    EXPECT_EQ(manager->appLogoutError(make<AppLogoutInput>(), &untouched), 3u);
    EXPECT_FALSE(responseOf<AppLoginOutput>(callback(3))->appLoginRspInfo);
    EXPECT_EQ(manager->getAppPwdError(make<GetAppPwdInput>(), &untouched), 5u);
    EXPECT_EQ(manager->setPwdForgotError(make<SetPwdForgotReq>(), &untouched), 6u);
    EXPECT_EQ(manager->findPwdError(make<FindPwdReq>(), &untouched), 8u);
    EXPECT_TRUE(responseOf<FindPwdRes>(callback(6)));
    EXPECT_EQ(manager->findPwdError(std::make_shared<FindPwdReq>(), &untouched), 8u) << "nobody to call";
    EXPECT_EQ(callbacks(), 6u);
    EXPECT_EQ(untouched, (platform::Error{"none", 42, ""}));
    EXPECT_EQ(service->requests().size(), 0u);
}
