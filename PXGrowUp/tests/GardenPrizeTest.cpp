// The status bar's tips, the level-up panel with its fireworks and the
// share prize: card, capture, claim, grant or refusal.
#include "PXGrowUp/Scenes/FireworkLayer.h"
#include "PXGrowUp/Scenes/TipsLayer.h"
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/2d/LabelAtlas.h"
#include "engine/2d/ParticleSystem.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

using cocos2d::Node;

namespace {

class GardenPrizeTest : public gametest::GardenTest {
protected:
    // Both keys live in UserDefault and outlast the scene, so a prize left by one test would
    // otherwise show in the next.
    void TearDown() override {
        for (const char* key : {"isGetSharePrize", "prizeCount"}) cocos2d::UserDefault::getInstance()->deleteValueForKey(key);
        GardenTest::TearDown();
    }
    // Gives nullptr once the level-up layer is closed. The panel is the layer's child with tag 3.
    static Node* panel(MainScene* scene) {
        auto* dim = scene->getChildByTag(MainScene::kLevelUpTag);
        return dim ? dim->getChildByTag(3) : nullptr;
    }
    // A prize waits when the flag is true; its size is kept beside it as text.
    static void prize(const char* count) {
        cocos2d::UserDefault::getInstance()->setBoolForKey("isGetSharePrize", true);
        cocos2d::UserDefault::getInstance()->setStringForKey("prizeCount", count);
    }
    static Node* shareButton(MainScene* scene) { return cocos2d::NodeOutline::find(panel(scene), byName("share")); }
    // The lambda holds its own copy of the name, so it stays valid after the argument is gone.
    static std::function<bool(const Node&)> byName(const std::string& name) {
        return [name](const Node& n) { return n.getName() == name; };
    }
};

}  // namespace

TEST_F(GardenPrizeTest, TheLevelUpPanelTellsPickupsAndPrize) {
    struct Case {
        int level;
        const char* prizeType;
        const char* prizeCount;  // nullptr: never written
        const char* pickups;
        const char* prize;
    };
    // The pickups rise by ten with every ten levels: level 27 gives (2 + 1) * 10 = 30, level 30
    // gives 40 and level 19 gives 20. Prize type "2" is worded as red packets, while "1" and an
    // empty type are worded as coins. A count never written reads as 0.
    const Case cases[] = {
        {27, "2", "3", "捡金币 30次/每日", "分享后将获得3个流量红包"},
        {30, "1", nullptr, "捡金币 40次/每日", "分享后将获得0个流量金币"},
        {19, "", "8", "捡金币 20次/每日", "分享后将获得8个流量金币"},
    };
    auto* scene = garden();
    for (const auto& c : cases) {
        data->selfStatus.level = c.level;
        data->selfStatus.prizeType = c.prizeType;
        // The key must be deleted for a nullptr case, or the "3" of the case before would still be
        // read.
        if (c.prizeCount) cocos2d::UserDefault::getInstance()->setStringForKey("prizeCount", c.prizeCount);
        else cocos2d::UserDefault::getInstance()->deleteValueForKey("prizeCount");
        scene->updateStatusData();
        scene->levelUp();
        ASSERT_NE(panel(scene), nullptr);
        EXPECT_NE(findText(panel(scene), c.pickups), nullptr) << c.level;
        EXPECT_NE(findText(panel(scene), c.prize), nullptr) << c.level;
        auto* close = cocos2d::NodeOutline::find(panel(scene), byName("close"));
        // Each round closes its panel, so the next lookup by tag cannot find the old one with the
        // old texts.
        ASSERT_TRUE(tapOn(close));
        EXPECT_EQ(scene->getChildByTag(MainScene::kLevelUpTag), nullptr);
    }
}

TEST_F(GardenPrizeTest, TheFireworksCyclePinkGreenYellow) {
    auto* scene = garden();
    scene->levelUp();
    auto* fireworks = static_cast<FireworkLayer*>(
        cocos2d::NodeOutline::find(panel(scene), byName("FireworkLayer")));
    ASSERT_NE(fireworks, nullptr);
    cocos2d::Size size = fireworks->getContentSize();
    // Small steps of 0.01 stop the clock just after the first burst, before a second one can
    // appear.
    steps(0.52, 0.01);
    ASSERT_EQ(fireworks->burstCountForTest(), 1);
    auto* first = static_cast<cocos2d::ParticleSystem*>(fireworks->getChildren().front());
    // Particle colours are floats; converting them to bytes allows an exact comparison. Start and
    // end are equal, so the first burst keeps its pink.
    EXPECT_EQ(cocos2d::Color4B(first->getStartColor()), cocos2d::Color4B(255, 166, 170, 255));
    EXPECT_EQ(cocos2d::Color4B(first->getEndColor()), cocos2d::Color4B(255, 166, 170, 255));
    EXPECT_FALSE(first->isBlendAdditive());
    EXPECT_NEAR(first->getPositionX(), -0.4f * size.width, 0.01);
    EXPECT_NEAR(first->getPositionY(), 0.48f * size.height, 0.01);
    steps(10.5);
    EXPECT_EQ(fireworks->burstCountForTest(), 21);
    // The count stays at 21 through two more seconds: the series ends and does not loop.
    steps(2);
    EXPECT_EQ(fireworks->burstCountForTest(), 21);
}

TEST_F(GardenPrizeTest, TheBarsTipsAndTheLinkToAWaitingPrize) {
    data->selfStatus.balance = 12.5f;
    data->selfStatus.flowCoinLimit = 300;
    data->selfStatus.level = 6;
    data->selfStatus.experience = 70;
    data->selfStatus.levelPoint = 60;
    data->selfStatus.nextLevelExp = 100;
    auto* scene = garden();
    scene->showCoinTips(nullptr);
    EXPECT_EQ(tipText(), "流量金币:12.50MB\n金币限额:300MB\n金币达到限额后,就不再增长了哦~");
    scene->clickLevel(nullptr);
    // The progress line counts from the level's own start: 70 - 60 = 10 of 100 - 60 = 40. The care
    // value above it is the full 70.
    EXPECT_EQ(tipText(), "等级:6\n关爱值:70\n下一级所需关爱值:\n10/40\n点击阳光可增长关爱值");
    // The height without a link, measured before the prize is set, since the prize makes the same
    // tip 30 taller.
    float plain = TipsLayer::currentTips->getContentSize().height;

    prize("5");
    scene->clickLevel(nullptr);
    EXPECT_FLOAT_EQ(TipsLayer::currentTips->getContentSize().height, plain + 30);
    auto* link = findText(TipsLayer::currentTips, "领取升级奖励");
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(tapOn(link));
    // currentTips is shared and static, so it must be null once the tip has closed; the link
    // closes the tip and opens the level-up panel.
    EXPECT_EQ(TipsLayer::currentTips, nullptr);
    EXPECT_NE(panel(scene), nullptr);
}

TEST_F(GardenPrizeTest, AGrantedShareAddsThePrize) {
    prize("5");
    data->selfStatus.level = 12;
    data->selfStatus.balance = 10;
    auto* scene = garden();
    scene->levelUp();
    ASSERT_TRUE(tapOn(shareButton(scene)));
    EXPECT_EQ(scene->getChildByTag(MainScene::kLevelUpTag), nullptr);
    auto* card = scene->getChildByTag(MainScene::kShareCardTag);
    ASSERT_TRUE(card->isVisible());
    // The card shows the level under tag 11 and the prize under tag 12.
    EXPECT_EQ(static_cast<cocos2d::LabelAtlas*>(card->getChildByTag(11))->getString(), "12");
    EXPECT_EQ(static_cast<cocos2d::LabelAtlas*>(card->getChildByTag(12))->getString(), "5");
    // Touches in the card's first five seconds are swallowed and leave it.
    steps(1);
    ASSERT_TRUE(tapAt(cocos2d::Vec2(300, 300)));
    EXPECT_TRUE(card->isVisible());

    // Posting the notification plays the granted claim without a server. The prize of 5 is added
    // to the balance of 10, and the status bar must follow at once.
    cocos2d::NotificationCenter::getInstance()->postNotification("shareBackgetAward");
    steps(0.2);
    EXPECT_NE(findText(scene, " + 5"), nullptr);
    EXPECT_FLOAT_EQ(data->selfStatus.balance, 15);
    EXPECT_EQ(gametest::statusText(scene, "coin.png"), "15.00");
    EXPECT_FALSE(cocos2d::UserDefault::getInstance()->getBoolForKey("isGetSharePrize", false));
    EXPECT_TRUE(data->isUpdateInfoing);
    steps(2);
    EXPECT_EQ(findText(scene, " + 5"), nullptr);
    steps(2);
    // The steps since the card opened add up to 1 + 0.2 + 2 + 2 = 5.2 seconds, just past the five
    // in which touches are ignored.
    ASSERT_TRUE(tapAt(cocos2d::Vec2(300, 300)));
    EXPECT_FALSE(card->isVisible());
}

TEST_F(GardenPrizeTest, ARefusedClaimEndsThePrizeWhenTheShareCloses) {
    prize("5");
    auto* scene = garden();
    scene->clickShare(nullptr);
    scene->clickShare(nullptr);  // two clicks observe once
    // A refusal code, set before shareBack() so that it is in place when the claim is evaluated.
    data->getGrowupPrizeByshareCode = 5;
    CallToJava::getInstance()->shareBack();
    // The order matters: after half a second the card is hidden but no prompt is up yet, and the
    // prompt follows within the next 0.2 seconds.
    steps(0.5);
    EXPECT_FALSE(scene->getChildByTag(MainScene::kShareCardTag)->isVisible());
    EXPECT_EQ(promptText(scene), "");
    steps(0.2);
    EXPECT_EQ(promptText(scene), "没有可领取奖励哦~");
    // The default is true, so a false result proves that the flag was written and not merely
    // missing.
    EXPECT_FALSE(cocos2d::UserDefault::getInstance()->getBoolForKey("isGetSharePrize", true));
    EXPECT_EQ(data->getGrowupPrizeByshareCode, 999);
    // The observer of "shareBack" is gone after one return although the button was clicked twice;
    // the one for the award stays.
    EXPECT_FALSE(cocos2d::NotificationCenter::getInstance()->observes(scene, "shareBack"));
    EXPECT_TRUE(cocos2d::NotificationCenter::getInstance()->observes(scene, "shareBackgetAward"));
    platform::RunLoop::main().runUntil([] { return true; }, std::chrono::seconds(1));
}

TEST_F(GardenPrizeTest, OnlyACaptureThatSucceededIsShared) {
    gametest::AppEars ears({"share"});
    auto* scene = garden();
    // The failed capture comes with a path, so it must be the result, not an empty path, that
    // stops the share.
    scene->shareScreenshotDone(false, "/nowhere/ScreenShot.png");
    EXPECT_TRUE(ears.heard.empty());
    scene->clickShare(nullptr);
    // The capture finishes later than the click, so the event is waited for. Its path must name a
    // file that is already on disk.
    ASSERT_TRUE(platform::testing::waitFor([&] { return !ears.heard.empty(); }));
    std::string path = ears.heard.front().userInfo().value("path", "");
    EXPECT_NE(path.find("ScreenShot.png"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The claim's reply (here the empty one of a request not sent) is no lost reply of a button.
    steps(1);
    EXPECT_EQ(promptText(scene), "");
}
