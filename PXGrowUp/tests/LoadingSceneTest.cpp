// The loading scene: the own garden's sheets and the fade into the garden,
// a visit that gets no answer, the retry and the way home; the sounds.
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/LoadingScene.h"
#include "PXGrowUp/tests/SceneTestSupport.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Transition.h"
#include "engine/base/UserDefault.h"
#include "platform/testing/TestSupport.h"

using cocos2d::SpriteFrameCache;

namespace {

using LoadingSceneTest = gametest::SceneTest;

cocos2d::MenuItem* buttonOf(cocos2d::Node* panel, int tag) {
    for (auto* child : panel->getChildren())
        if (auto* menu = dynamic_cast<cocos2d::Menu*>(child))
            if (auto* item = menu->getChildByTag(tag)) return static_cast<cocos2d::MenuItem*>(item);
    return nullptr;
}

}  // namespace

TEST_F(LoadingSceneTest, TheOwnGardenFadesInOneSecondAfterItsThirteenthSheet) {
    run(LoadingScene::createScene());
    EXPECT_EQ(runningLayer(), "LoadingScene");
    EXPECT_EQ(data->m_MsgType, 200);
    EXPECT_FALSE(data->canUpdateInfo);
    auto* frames = SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();  // what the loading scene adds, not the launch
    ASSERT_TRUE(platform::testing::waitFor([&] { return frames->getSpriteFrameByName("bird8.png") != nullptr; }));
    // Each completion added the sheet of its turn.
    EXPECT_NE(frames->getSpriteFrameByName("diban.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("bird1.png"), nullptr);
    EXPECT_EQ(data->m_MsgType, 201);
    EXPECT_NE(data->loginState, LOGIN_SUCCESS);  // the garden does not wait for the login

    steps(0.9);
    EXPECT_EQ(runningLayer(), "LoadingScene");
    steps(0.2);
    EXPECT_NE(dynamic_cast<cocos2d::TransitionFade*>(director()->getRunningScene()), nullptr);
    // A late "LoadingScene" reply starts no second fade.
    cocos2d::NotificationCenter::getInstance()->postNotification("LoadingScene");
    steps(2.1);
    EXPECT_EQ(runningLayer(), "MainScene");
    steps(3);
    EXPECT_EQ(runningLayer(), "MainScene");
}

TEST_F(LoadingSceneTest, AVisitWithoutAnswersOffersARetryOrTheWayHome) {
    data->isOther = "1";
    data->otherCellphone = "13800003333";
    data->setIsSelf(0);
    auto* home = cocos2d::Scene::create();
    run(home);
    director()->pushScene(LoadingScene::createScene());
    step(0);
    // No loop turn runs, so no reply can come: only the scene's clock moves.
    steps(19.9);
    auto* scene = director()->getRunningScene();
    EXPECT_EQ(scene->getChildByTag(LoadingScene::kErrorPanelTag), nullptr);
    steps(0.3);
    auto* panel = scene->getChildByTag(LoadingScene::kErrorPanelTag);
    ASSERT_NE(panel, nullptr);
    auto* text = static_cast<cocos2d::Label*>(panel->getChildByTag(2));
    EXPECT_EQ(text->getString(), "稍等一会再试哦~");

    // "ensure.png" retries: two more replies are awaited and the requests go out again.
    int before = data->getCallToJavaNum();
    auto* ensure = buttonOf(panel, 11);
    ASSERT_NE(ensure, nullptr);
    ensure->activate();
    EXPECT_EQ(scene->getChildByTag(LoadingScene::kErrorPanelTag), nullptr);
    EXPECT_EQ(data->getCallToJavaNum(), before + 2);
    steps(20.5);
    panel = scene->getChildByTag(LoadingScene::kErrorPanelTag);
    ASSERT_NE(panel, nullptr);

    buttonOf(panel, 22)->activate();
    EXPECT_EQ(data->isOther, "0");
    EXPECT_EQ(data->getIsSelf(), 1);
    step(1.0 / 30);
    EXPECT_EQ(director()->getRunningScene(), home);
}

TEST_F(LoadingSceneTest, AVisitWithGoodAnswersEntersTheFriendsGarden) {
    data->isOther = "1";
    data->otherCellphone = "13800003333";
    run(LoadingScene::createScene());
    data->queryGrowupStatusCode = 0;
    data->getMyGoodsCode = 10;
    cocos2d::NotificationCenter::getInstance()->postNotification("LoadingScene");
    steps(1.1);
    EXPECT_EQ(data->queryGrowupStatusCode, 999);
    EXPECT_EQ(data->m_MsgType, 201);
    steps(3.2);
    EXPECT_EQ(runningLayer(), "MainScene");
}

TEST_F(LoadingSceneTest, OnlyTheButtonSoundIgnoresTheSwitch) {
    cocos2d::UserDefault::getInstance()->setBoolForKey("sound_key", false);
    run(LoadingScene::createScene());
    auto* sound = GameSound::getInstance();
    sound->playButton();
    sound->playClose();
    sound->playPest();
    sound->playSunshine();
    sound->playBird();
    sound->playCoin();
    EXPECT_EQ(cocos2d::SimpleAudioEngine::getInstance()->playedEffects(),
              (std::vector<std::string>{"music/buttonSound.mp3"}));
    data->setSoundOn(1);
    sound->playCoin();
    EXPECT_EQ(cocos2d::SimpleAudioEngine::getInstance()->playedEffects().back(), "music/coin.wav");
    cocos2d::UserDefault::getInstance()->deleteValueForKey("sound_key");
}

TEST_F(LoadingSceneTest, TheOwnGardensRetryCountsItsThreeRequests) {
    run(LoadingScene::createScene());
    // No loop turn runs: no sheet arrives and the wait runs out.
    steps(20.3);
    auto* scene = director()->getRunningScene();
    auto* panel = scene->getChildByTag(LoadingScene::kErrorPanelTag);
    ASSERT_NE(panel, nullptr);
    int before = data->getCallToJavaNum();
    buttonOf(panel, 22)->activate();  // in the own garden "cancel.png" retries too
    EXPECT_EQ(data->getCallToJavaNum(), before + 3);
    EXPECT_EQ(data->isOther, "0");
    EXPECT_EQ(runningLayer(), "LoadingScene");
}
