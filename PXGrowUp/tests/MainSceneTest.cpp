// The garden's reply pipeline: which reply leads to what, prompts by code,
// the wait layer and a lost reply, the refresh and the save timer.
#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/2d/Label.h"
#include "engine/base/UserDefault.h"

namespace {

class MainSceneTest : public gametest::GardenTest {
protected:
    // The level shown in the status bar.
    static std::string levelText(MainScene* scene) { return gametest::statusText(scene, "level.png"); }
};

}  // namespace

TEST_F(MainSceneTest, OnlyTheLastReplyOfAButtonActs) {
    auto* scene = garden();
    EXPECT_EQ(data->m_MsgType, 201);
    EXPECT_TRUE(data->canUpdateInfo);
    data->addCallToJavaNum(2);
    reply(R"({"msgType":"getStoreGoodsRsp","content":{"resultCode":"0"}})");
    steps(1);
    EXPECT_EQ(scene->getChildByTag(206), nullptr);
    reply(R"({"msgType":"getMyGoodsRsp","content":{"resultCode":"10"}})");
    steps(0.6);
    EXPECT_EQ(scene->getChildByTag(206), nullptr);  // acts 0.7 s after the reply
    steps(0.2);
    ASSERT_NE(scene->getChildByTag(206), nullptr);  // the shop in its mask
    EXPECT_EQ(data->m_MsgType, 206);
    EXPECT_FALSE(data->getStoreGoodsRsp);
    EXPECT_EQ(data->getMyGoodsCode, 999);
}

TEST_F(MainSceneTest, FailedRepliesBecomePromptsByCode) {
    struct Case {
        const char* reply;
        const char* text;
    };
    const Case cases[] = {
        {R"({"msgType":"careByAsynchSendPrizeRsp","content":{"resultCode":"16"}})", "今日关爱次数已达上限了呢~"},
        {R"({"msgType":"careByAsynchSendPrizeRsp","content":{"resultCode":"3"}})", "稍等一会再试哦~"},
        {R"({"msgType":"killInsectRsp","content":{"resultCode":"11"}})", "虫子已经清除了，去别家看看吧~"},
        {R"({"msgType":"getMyFreeDataFlowNewRsp","content":{"resultCode":"19"}})", "今日捡金币次数已达上限了呢~"},
        {R"({"msgType":"getMyFreeDataFlowNewRsp","content":{"resultCode":"18"}})", "操作过于频繁，请稍后再试哦~"},
        {R"({"msgType":"stealFlowCoinRsp","content":{"resultCode":"4"}})", "下手慢了，已经被好友领取了~"},
        {R"({"msgType":"somethingElse"})", "稍等一会再试哦~"},
    };
    auto* scene = garden();
    for (const auto& c : cases) {
        data->isUpdateInfoing = false;
        data->addCallToJavaNum(1);
        reply(c.reply);
        steps(0.8);
        EXPECT_EQ(promptText(scene), c.text) << c.reply;
    }
    // Store goods code 10: no goods on sale.
    data->addCallToJavaNum(2);
    reply(R"({"msgType":"getStoreGoodsRsp","content":{"resultCode":"10"}})");
    reply(R"({"msgType":"getMyGoodsRsp","content":{"resultCode":"0"}})");
    steps(0.8);
    EXPECT_EQ(promptText(scene), "暂无商品");
}

TEST_F(MainSceneTest, TheCareLimitStartsARefresh) {
    garden();
    data->addCallToJavaNum(1);
    reply(R"({"msgType":"careByAsynchSendPrizeRsp","content":{"resultCode":"16"}})");
    steps(0.3);
    EXPECT_TRUE(data->isUpdateInfoing);
    EXPECT_EQ(data->updateInfoNum, 3);
}

TEST_F(MainSceneTest, TheGeneralWaitGoesHalfASecondAfterTheLastReply) {
    auto* scene = garden();
    scene->showWait();
    ASSERT_NE(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    data->addCallToJavaNum(1);
    reply(R"({"msgType":"killInsectRsp","content":{"resultCode":"0"}})");
    steps(0.5);
    EXPECT_NE(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    steps(0.2);
    EXPECT_EQ(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    EXPECT_EQ(scene->waitKindForTest(), 999);
}

TEST_F(MainSceneTest, ALostReplyEndsTheWaitAfterTwentySeconds) {
    auto* scene = garden();
    data->addCallToJavaNum(2);
    scene->showWait();
    steps(19.9);
    EXPECT_NE(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    steps(0.2);
    EXPECT_EQ(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    EXPECT_EQ(data->getCallToJavaNum(), 0);
    EXPECT_EQ(promptText(scene), "稍等一会再试哦~");
}

TEST_F(MainSceneTest, TheOwnGardenIsSavedEveryMinute) {
    setNow(2026, 3, 5, 10, 0);
    garden();
    data->selfStatus.level = 17;
    for (int i = 0; i < 59; ++i) {
        platform::Clock::advance(1);
        step(1);
    }
    EXPECT_EQ(cocos2d::UserDefault::getInstance()->getIntegerForKey("userLevel", -1), -1);
    platform::Clock::advance(1.5);
    step(1);
    EXPECT_EQ(cocos2d::UserDefault::getInstance()->getIntegerForKey("userLevel", -1), 17);
}

TEST_F(MainSceneTest, ARefreshRedrawsTheGardenShown) {
    auto* scene = garden();
    EXPECT_EQ(levelText(scene), "Lv:0");
    data->selfStatus.level = 12;
    data->isUpdateInfoing = true;
    data->updateInfoDone = true;
    data->queryGrowupStatusRsp = true;
    cocos2d::NotificationCenter::getInstance()->postNotification("MainScene");
    EXPECT_FALSE(data->isUpdateInfoing);
    EXPECT_FALSE(data->queryGrowupStatusRsp);
    steps(1.9);
    EXPECT_EQ(levelText(scene), "Lv:0");
    steps(0.2);
    EXPECT_EQ(levelText(scene), "Lv:12");

    // A login that ended while the garden showed redraws it all once.
    data->selfStatus.level = 13;
    data->isNewLogin = true;
    steps(2);
    EXPECT_EQ(levelText(scene), "Lv:13");
    EXPECT_FALSE(data->isNewLogin);
}

// A failed login leaves the garden with what was stored: the user is told so,
// once, in the network-error prompt, after the first-run guide.
TEST_F(MainSceneTest, AFailedLoginIsToldOnceTheGuideHasGone) {
    cocos2d::UserDefault::getInstance()->deleteValueForKey("isNewbieguide");
    auto* scene = garden();
    ASSERT_NE(scene->getChildByName("NewbieGuide"), nullptr);
    data->loginState = LOGIN_ING;
    data->loginStepsLeft = 1;  // the last reply of the sequence; status and goods never answered
    CallToJava::getInstance()->LoginInfoCallBack();
    EXPECT_EQ(data->loginState, LOGIN_FAIL);
    steps(2);
    EXPECT_EQ(promptText(scene), "");
    scene->getChildByName("NewbieGuide")->removeFromParent();
    steps(1.1);
    EXPECT_EQ(promptText(scene), "稍等一会再试哦~");
    scene->getChildByTag(MainScene::kPromptTag)->removeFromParent();
    steps(2);
    EXPECT_EQ(promptText(scene), "") << "told once";
}

// A change of user clears the key while the own garden stays built: the first
// garden built after it may be a friend's, which leaves the guide to the own.
TEST_F(MainSceneTest, AFriendsGardenLeavesTheGuideToTheOwn) {
    cocos2d::UserDefault::getInstance()->deleteValueForKey("isNewbieguide");
    auto* friends = visit("13800003333", "13800003333");
    EXPECT_EQ(friends->getChildByName("NewbieGuide"), nullptr);
    EXPECT_TRUE(cocos2d::UserDefault::getInstance()->getBoolForKey("isNewbieguide", true));
    director()->end();
    attachView();
    data->isOther = "0";
    data->setIsSelf(1);
    EXPECT_NE(garden()->getChildByName("NewbieGuide"), nullptr);
}

TEST_F(MainSceneTest, TheGuideShowsOnTheFirstGardenOnly) {
    cocos2d::UserDefault::getInstance()->deleteValueForKey("isNewbieguide");
    auto* first = garden();
    EXPECT_NE(first->getChildByName("NewbieGuide"), nullptr);
    director()->end();
    attachView();
    auto* second = garden();
    EXPECT_EQ(second->getChildByName("NewbieGuide"), nullptr);
}
