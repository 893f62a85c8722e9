// The garden's actions and its bubble: sunshine, coins, the orchid's tips,
// and the one bubble at a time that any touch closes.
#include "PXGrowUp/Scenes/TipsLayer.h"
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/2d/Menu.h"

using cocos2d::Node;
using cocos2d::Vec2;

namespace {

class GardenActionsTest : public gametest::GardenTest {
protected:
    // Walks from balloon to menu to coin and gives null if any of them is absent. Look the button
    // up again after createCoin or a collect instead of keeping the pointer.
    static Node* coinButton(MainScene* scene) {
        auto* balloon = scene->getChildByTag(MainScene::kBalloonTag);
        auto* menu = balloon ? balloon->getChildByTag(MainScene::kCoinMenuTag) : nullptr;
        return menu ? menu->getChildByTag(MainScene::kCoinTag) : nullptr;
    }
};

}  // namespace

TEST_F(GardenActionsTest, SunshineAtTheDailyLimitOnlyTells) {
    // careTime counts the cares left, not those done: the replies in the tests below bring it from
    // 3 down to 2. At 0 the click shows a tip and neither opens the wait nor sends a request.
    data->selfStatus.careTime = 0;
    data->selfStatus.level = 31;
    auto* scene = garden();
    scene->clickSunshine();
    EXPECT_EQ(tipText(), "今天已关爱5次，兰花已获得您满满的爱^_^");
    EXPECT_EQ(TipsLayer::currentTips->getPosition(), Vec2(410, 350));
    EXPECT_EQ(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    EXPECT_EQ(data->getCallToJavaNum(), 0);
}

// The gain is 10 by every measure here: experience goes from 50 to 60, and both careValue and
// sunExperience are 10. The experience stays between the level points 30 and 90, so no level-up
// may appear.
TEST_F(GardenActionsTest, SunshineWaitsTwoSecondsAfterTheReplyAndShowsTheGain) {
    data->selfStatus.careTime = 3;
    data->selfStatus.sunExperience = 10;
    data->selfStatus.experience = 50;
    data->selfStatus.levelPoint = 30;
    data->selfStatus.nextLevelExp = 90;
    auto* scene = garden();
    auto* sun = cocos2d::NodeOutline::findByTag(scene, MainScene::kSunTag);
    ASSERT_NE(sun, nullptr);
    scene->menuCallBack(sun);  // a tap would turn the loop, which could answer the request at once
    auto* wait = scene->getChildByTag(MainScene::kWaitTag);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(scene->waitKindForTest(), 2);
    EXPECT_NE(wait->getChildByName("sunShineName"), nullptr);
    EXPECT_EQ(sun->getParent()->getLocalZOrder(), 1000);  // the sun stays above the wait
    // The request must have gone out before reply can answer it. The macro is needed because a
    // fatal failure inside a helper only leaves the helper, and the test would run on.
    ASSERT_NO_FATAL_FAILURE(awaitRequests(1));
    reply(R"({"msgType":"careByAsynchSendPrizeRsp","content":{"resultCode":"0","experience":"60","levelPoint":"30",)"
          R"("nextLevelPoint":"90","careValue":"10","careTime":"2","level":"3"}})");
    // The two checks bracket the delay: 2.0 s after the reply the wait is still up, at 2.2 s it is
    // gone and the sun's menu is back from order 1000 to 101.
    steps(2.0);
    EXPECT_NE(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    steps(0.2);
    EXPECT_EQ(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    EXPECT_EQ(sun->getParent()->getLocalZOrder(), 101);
    EXPECT_NE(findText(scene, "+10"), nullptr);  // the gain, 0.7 s after the success
    EXPECT_EQ(scene->getChildByTag(MainScene::kLevelUpTag), nullptr);
    steps(2.5);
    EXPECT_EQ(findText(scene, "+10"), nullptr);
}

TEST_F(GardenActionsTest, ASunshineThatCrossesALevelShowsTheLevelUp) {
    data->selfStatus.careTime = 3;
    auto* scene = garden();
    scene->clickSunshine();
    ASSERT_NO_FATAL_FAILURE(awaitRequests(1));
    // Here the reply carries level 4, with experience 95 already past the level point 90 and the
    // next one at 150.
    reply(R"({"msgType":"careByAsynchSendPrizeRsp","content":{"resultCode":"0","experience":"95","levelPoint":"90",)"
          R"("nextLevelPoint":"150","careValue":"10","careTime":"2","level":"4"}})");
    // Long enough for the two-second wait and for the level-up that follows it.
    steps(2.5);
    EXPECT_NE(scene->getChildByTag(MainScene::kLevelUpTag), nullptr);
    EXPECT_EQ(gametest::statusText(scene, "level.png"), "Lv:4");
}

TEST_F(GardenActionsTest, AnEmptyBalloonTellsWhatIsMissing) {
    data->selfStatus.availableFlow = 0;
    // The amount is put into the tip as it stands, so 0.25 must read as 0.25MB. With no flow
    // available the click sends nothing.
    data->selfStatus.nextGainFlowCoinPoint = 0.25f;
    auto* scene = garden();
    auto* coin = coinButton(scene);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(pictureOf(coin), "getcoin2.png");
    scene->clickCoin();
    EXPECT_EQ(tipText(), "金币伸手可得，就差0.25MB，赶紧的~");
    EXPECT_EQ(data->getCallToJavaNum(), 0);
}

TEST_F(GardenActionsTest, TheCoinIsDrawnAtItsSize) {
    // Sizes 1, 2 and 3 scale the coin to 0.8, 1.0 and 1.2; an unlisted size such as 7 falls back
    // to 1.0.
    const std::pair<const char*, float> sizes[] = {{"1", 0.8f}, {"2", 1.0f}, {"3", 1.2f}, {"7", 1.0f}};
    data->selfStatus.availableFlow = 2;
    auto* scene = garden();
    for (const auto& [size, scale] : sizes) {
        data->selfStatus.coinSize = size;
        // Called repeatedly on one scene, so each call has to bring the coin to the new size. The
        // flow of 2 keeps the full-coin picture throughout.
        scene->createCoin();
        EXPECT_EQ(pictureOf(coinButton(scene)), "getcoin1.png");
        EXPECT_FLOAT_EQ(coinButton(scene)->getScale(), scale) << size;
    }
}

TEST_F(GardenActionsTest, TheOwnerSeesTheCollectTwiceAVisitorOnlyInTheMiddle) {
    for (bool own : {true, false}) {
        data->selfStatus.availableFlow = 3;
        data->otherStatus.availableFlow = 3;
        // The fourth value is haveCoin. It starts at 1 so that the visitor's collect can be seen
        // to clear it in the friend list as well.
        data->friendList = {MyFriendInfo{"13800003333", 0, 0, 1, 0}};
        auto* scene = own ? garden() : visit("13800003333", "小明");
        scene->clickCoin();
        ASSERT_NO_FATAL_FAILURE(awaitRequests(1));
        reply(own ? R"({"msgType":"getMyFreeDataFlowNewRsp","content":{"resultCode":"0","getedFlow":"1.5"}})"
                  : R"({"msgType":"stealFlowCoinRsp","content":{"resultCode":"0","getedFlow":"1.5"}})");
        steps(1.2);
        int shown = 0;
        // The callback returns false even on a match, which makes find visit the whole tree;
        // returning true would stop it at the first label and the count could not reach 2.
        cocos2d::NodeOutline::find(scene, [&](const Node& n) {
            shown += n.getOutlineText() == "+1.5" ? 1 : 0;
            return false;
        });
        EXPECT_EQ(shown, own ? 2 : 1) << own;
        EXPECT_EQ(pictureOf(coinButton(scene)), "getcoin2.png");
        EXPECT_EQ(own ? data->selfStatus.availableFlow : data->otherStatus.availableFlow, 0);
        if (!own) {
            EXPECT_EQ(data->friendList.front().haveCoin, 0);
        }
        // The owner's collect started an update cycle: end it for the visit.
        data->isUpdateInfoing = false;
        // The same GameData serves both passes, so the count has to be cleared for the visit's
        // awaitRequests(1) to see its own request, and the engine restarted to drop the owner's
        // scene.
        data->resetRequestCount();
        restartEngine();
    }
}

TEST_F(GardenActionsTest, TheOrchidsTipsGoRound) {
    auto* scene = garden();
    // Six different tips, then the first again: the seventh tap proves that the round wraps.
    const char* expected[] = {"等级越高，我会产生更多流量金币哟~",
                              "长了虫子，会影响金币的收益哦~",
                              "上网流量越大，会产生更多的流量金币哦~",
                              "每天都记得来看我哟，否则会长虫子的~",
                              "长了虫子不要紧，买个杀虫剂就可以了~",
                              "流量金币可以兑换流量，快进“金币乐园”吧~",
                              "等级越高，我会产生更多流量金币哟~"};
    auto* area = scene->getChildByTag(MainScene::kTipMenuTag)->getChildByTag(0);
    for (const char* tip : expected) {
        ASSERT_TRUE(tapOn(area));
        // The tap's own end closed the bubble of the tap before: one bubble shows.
        EXPECT_EQ(tipText(), tip);
        EXPECT_EQ(TipsLayer::currentTips->getPosition(), Vec2(410, 190));
    }
}

// ---- the bubble ----

TEST_F(GardenActionsTest, OneBubbleAtATimeClosedByATouchThatStillReachesTheButton) {
    auto* scene = garden();
    scene->addChild(TipsLayer::create({"first"}, Vec2(100, 100), 1, 0, 200), 999);
    // The second bubble replaces the first, although both were added to the same parent and
    // neither was touched.
    scene->addChild(TipsLayer::create({"second"}, Vec2(100, 100), 1, 0, 200), 999);
    int bubbles = 0;
    for (auto* child : scene->getChildren()) bubbles += dynamic_cast<TipsLayer*>(child) ? 1 : 0;
    EXPECT_EQ(bubbles, 1);
    EXPECT_EQ(tipText(), "second");
    // Forgets earlier sounds, so the single effect counted below can only come from this tap. It
    // shows that the touch closed the bubble without being swallowed.
    cocos2d::SimpleAudioEngine::getInstance()->reset();
    auto* weather = cocos2d::NodeOutline::findByTag(scene, MainScene::kWeatherItemTag);
    ASSERT_TRUE(tapOn(weather));
    EXPECT_EQ(TipsLayer::currentTips, nullptr);
    EXPECT_EQ(cocos2d::SimpleAudioEngine::getInstance()->playedEffects().size(), 1u);  // the weather button's click
    scene->addChild(TipsLayer::create({"third"}, Vec2(100, 100), 1, 0, 200), 999);
    // An untouched bubble lasts about three seconds: it is there after 2.9 s and gone after 3.1 s.
    steps(2.9);
    EXPECT_NE(TipsLayer::currentTips, nullptr);
    steps(0.2);
    EXPECT_EQ(TipsLayer::currentTips, nullptr);
    // With no bubble showing, removeCurrent still returns true.
    EXPECT_TRUE(TipsLayer::removeCurrent());
}

TEST_F(GardenActionsTest, TheBubbleFitsItsTextAndKeepsAStripWhenLifted) {
    auto* scene = garden();
    auto* empty = TipsLayer::create({}, Vec2(100, 100), 3, 0, 200);
    scene->addChild(empty, 999);
    EXPECT_EQ(empty->textLabelForTest()->getString(), "");
    // Without text just the 30 by 30 margin remains.
    EXPECT_EQ(empty->getContentSize(), cocos2d::Size(30, 30));
    EXPECT_EQ(empty->getAnchorPoint(), Vec2(1, 1));

    auto* plain = TipsLayer::create({"等级:3", "关爱值:40"}, Vec2(100, 100), 2, 0, 300);
    scene->addChild(plain, 999);
    // Size and text position are copied now because the lifted bubble will replace this one, after
    // which plain must not be used.
    cocos2d::Size size = plain->getContentSize();
    float textY = plain->textLabelForTest()->getPositionY();
    EXPECT_EQ(plain->textLabelForTest()->getString(), "等级:3\n关爱值:40");
    auto* lifted = TipsLayer::create({"等级:3", "关爱值:40"}, Vec2(100, 100), 2, 1, 300);
    scene->addChild(lifted, 999);
    // Passing 1 instead of 0 as the fourth argument adds a strip of 30 to the height alone and
    // moves the text up by 25.95, so the added room lies mostly below it.
    EXPECT_FLOAT_EQ(lifted->getContentSize().height, size.height + 30);
    EXPECT_FLOAT_EQ(lifted->getContentSize().width, size.width);
    EXPECT_NEAR(lifted->textLabelForTest()->getPositionY(), textY + 25.95f, 0.01);
}
