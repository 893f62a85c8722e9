// The park and settings layers over the garden (the park's entry and its
// download state, the sound switch, the guide replay, the rules page, the
// way back into the garden), the first-run guides and the messages panel.
#include "PXGrowUp/Scenes/FriendTableView.h"
#include "PXGrowUp/Scenes/MessageTableView.h"
#include "PXGrowUp/Scenes/NewbieGuide.h"
#include "PXGrowUp/Scenes/ParkView.h"
#include "PXGrowUp/Scenes/SetManagerLayer.h"
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/extension/ScrollView.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"

using cocos2d::Node;

namespace {

// Shared steps for reaching a layer the way a player does, by tapping its picture in the bottom
// menu. The game data, the scene and the stepping of time come from the base fixture.
class GardenLayersTest : public gametest::GardenTest {
protected:
    // Gives null when the mask is absent or its first child is not a T, so callers assert on the
    // result before using it. The check inside is an EXPECT because gtest's fatal asserts need a
    // function returning void.
    template <class T>
    T* open(MainScene* scene, int tag) {
        // Menu items are told apart by picture: tag 207 picks yuleyuan.png, and every other tag
        // picks sehzhi.png, so a third layer would need its own case here.
        auto* item = cocos2d::NodeOutline::find(scene->getChildByTag(MainScene::kBottomMenuTag), [&](const Node& n) {
            return n.getOutlineText() == (tag == 207 ? "yuleyuan.png" : "sehzhi.png");
        });
        EXPECT_TRUE(item && tapOn(item));
        steps(0.4);
        // The tag belongs to the mask laid over the garden; the layer itself is the mask's first
        // child.
        auto* mask = scene->getChildByTag(tag);
        return mask ? dynamic_cast<T*>(mask->getChildren().front()) : nullptr;
    }
    static Node* closeButton(Node* layer) {
        return cocos2d::NodeOutline::find(layer, [](const Node& n) { return n.getName() == "close"; });
    }
};

}  // namespace

TEST_F(GardenLayersTest, TheParkOffersTheCasualGameAndShowsItsDownload) {
    auto* scene = garden();
    auto* park = open<ParkView>(scene, 207);
    ASSERT_NE(park, nullptr);
    // m_MsgType follows the layer on top: 207 for the park, 205 for the settings, and 201 again
    // once either is closed.
    EXPECT_EQ(data->m_MsgType, 207);
    EXPECT_EQ(data->parkGameStatus, 0);
    EXPECT_EQ(pictureOf(park->enterButtonForTest()), "yly_jr.png");
    EXPECT_NE(findText(park, "Mervik"), nullptr);
    EXPECT_NE(findText(park, "点击屏幕，让鸟儿飞的更远，赢取流量奖励！"), nullptr);
    // Not installed here: the enter button opens the download page and the park stays.
    ASSERT_TRUE(tapOn(park->enterButtonForTest()));
    // Compared with the stored setting rather than a literal, so a changed address needs no change
    // here.
    EXPECT_EQ(platform::Application::sharedApplication().openedURLs().back(),
              platform::Settings::shared().string("game.casual_game_download_url"));
    EXPECT_NE(scene->getChildByTag(207), nullptr);

    struct Case {
        int state, progress;
        const char* image;
        bool bar;
    };
    // States 1 and 5 show the bar, while 3 and 9 hide it. State 1 at progress 40 must give
    // yly_xzz.png and a bar at 40 percent.
    const Case cases[] = {{1, 40, "yly_xzz.png", true}, {5, 70, "yly_gxz.png", true}, {3, 0, "yly_dk.png", false},
                          {9, 0, "", false}};
    for (const auto& c : cases) {
        // The notification carries nothing but its name, so state and progress have to be in the
        // shared data before it is posted.
        data->parkGameStatus = c.state;
        data->parkGameProgress = c.progress;
        cocos2d::NotificationCenter::getInstance()->postNotification("GameDownLoad");
        steps(0.2);
        EXPECT_EQ(pictureOf(park->enterButtonForTest()), c.image) << c.state;
        EXPECT_EQ(park->barBackgroundForTest()->isVisible(), c.bar) << c.state;
        if (c.bar) {
            EXPECT_FLOAT_EQ(park->barForTest()->getPercentage(), static_cast<float>(c.progress));
        }
    }

    // Set before the close, because the garden redraws its figures on the way back; the last check
    // of the test looks for this 21.
    data->selfStatus.level = 21;
    ASSERT_TRUE(tapOn(closeButton(park)));
    EXPECT_EQ(data->m_MsgType, 201);
    // A late state report only logs.
    data->parkGameStatus = 1;
    // Posted straight after the close with no time stepped between, so the report arrives while
    // the layer is going away. From here on the park pointer must not be used.
    cocos2d::NotificationCenter::getInstance()->postNotification("GameDownLoad");
    steps(0.3);
    EXPECT_EQ(scene->getChildByTag(207), nullptr);
    EXPECT_EQ(gametest::statusText(scene, "level.png"), "Lv:21");  // the garden redrew its figures
}

TEST_F(GardenLayersTest, TheSoundSwitchKeepsTheStoredSetting) {
    auto* scene = garden();
    auto* settings = open<SetManagerLayer>(scene, 205);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(data->m_MsgType, 205);
    auto* on = cocos2d::NodeOutline::find(settings, [](const Node& n) { return n.getOutlineText() == "yx1.png"; });
    auto* off = cocos2d::NodeOutline::find(settings, [](const Node& n) { return n.getOutlineText() == "yx2.png"; });
    ASSERT_TRUE(on && off);
    // Relies on no sound_key being stored when the layer opens, which is why the key is deleted at
    // the end.
    EXPECT_TRUE(on->isVisible());  // nothing stored: on
    EXPECT_FALSE(off->isVisible());
    // Both pictures sit on the same parent and take turns being visible, so the tap goes to the
    // parent, which works in either state.
    auto* track = on->getParent();
    ASSERT_TRUE(tapOn(track));
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());
    // The default passed is the opposite of the expected value, so a key that was never written
    // fails the check. The second read, after switching back on, passes false for the same reason.
    EXPECT_FALSE(cocos2d::UserDefault::getInstance()->getBoolForKey("sound_key", true));
    EXPECT_EQ(data->getSoundOn(), 0);
    ASSERT_TRUE(tapOn(track));
    EXPECT_TRUE(on->isVisible());
    EXPECT_TRUE(cocos2d::UserDefault::getInstance()->getBoolForKey("sound_key", false));
    EXPECT_EQ(data->getSoundOn(), 1);
    cocos2d::UserDefault::getInstance()->deleteValueForKey("sound_key");
}

TEST_F(GardenLayersTest, TheSettingsPageOpensAtItsTopAndReplaysTheGuide) {
    auto* scene = garden();
    auto* settings = open<SetManagerLayer>(scene, 205);
    ASSERT_NE(settings, nullptr);
    auto* page = settings->scrollViewForTest();
    ASSERT_NE(page, nullptr);
    // The view takes 0.88 of the panel's height, so dividing gives the panel back: a view of 880
    // means a panel of 1000.
    float panelHeight = page->getViewSize().height / 0.88f;
    EXPECT_EQ(page->getDirection(), cocos2d::extension::ScrollView::Direction::VERTICAL);
    // A scroll view's lowest offset shows the top of its content. For a panel of 1000 the offset
    // is -320, which is the view's 880 less a content height of 1200.
    EXPECT_NEAR(page->getContentOffset().y, -0.32f * panelHeight, 0.5);
    EXPECT_NEAR(page->minContainerOffset().y, -0.32f * panelHeight, 0.5);
    auto* rules = cocos2d::NodeOutline::find(page, [](const Node& n) { return n.getOutlineText() == "growup_rule.png"; });
    ASSERT_NE(rules, nullptr);
    // The rules show whole in the window the page opens on: no line cut at its lower edge.
    const float shownFrom = -page->getContentOffset().y;
    // With a panel of 1000 the window covers 320 to 1200 in the container's coordinates, and the
    // picture's box must fall between them.
    EXPECT_GE(rules->getBoundingBox().getMinY(), shownFrom);
    EXPECT_LE(rules->getBoundingBox().getMaxY(), shownFrom + page->getViewSize().height);

    auto* guide = cocos2d::NodeOutline::find(settings, [](const Node& n) { return n.getName() == "guide"; });
    ASSERT_TRUE(guide && tapOn(guide));
    // Looked up under the settings layer, not the scene: a replayed guide belongs to the page that
    // started it.
    auto* shown = settings->getChildByName("NewbieGuide");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 999);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tapAt(cocos2d::Vec2(300, 300)));  // its five steps
    EXPECT_EQ(settings->getChildByName("NewbieGuide"), nullptr);

    ASSERT_TRUE(tapOn(closeButton(settings)));
    // Read before any time is stepped, so the type has to change in the tap itself; the mask is
    // given 0.2 seconds to go.
    EXPECT_EQ(data->m_MsgType, 201);
    steps(0.2);
    EXPECT_EQ(scene->getChildByTag(205), nullptr);
}

TEST_F(GardenLayersTest, TheGuideWalksFiveHolesAndGoes) {
    // Has to come before the garden is built, since a stored value from an earlier run could keep
    // the first-run guide from showing.
    cocos2d::UserDefault::getInstance()->deleteValueForKey("isNewbieguide");
    auto* scene = garden();
    auto* guide = static_cast<NewbieGuide*>(scene->getChildByName("NewbieGuide"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 999);
    const float W = director()->getVisibleSize().width, H = director()->getVisibleSize().height;
    // The hole fills the top right corner: on a 640 by 1136 screen it starts at (360, 971) and
    // ends at (640, 1136).
    EXPECT_EQ(guide->holeForTest(), cocos2d::Rect(W - 280, H - 165, 280, 165));
    EXPECT_EQ(guide->textForTest(), "这里显示实时天气哦~");
    cocos2d::Size label = guide->labelForTest()->getContentSize();
    // The bubble grows with its text, a quarter larger each way: a label of 200 by 40 gets a
    // bubble of 250 by 50.
    EXPECT_NEAR(guide->bubbleForTest()->getContentSize().width, 1.25f * label.width, 0.01);
    EXPECT_NEAR(guide->bubbleForTest()->getContentSize().height, 1.25f * label.height, 0.01);
    // With this anchor the bubble hangs to the left of and below its position.
    EXPECT_EQ(guide->bubbleForTest()->getAnchorPoint(), cocos2d::Vec2(1, 1));
    // Every bubble lies inside what the screen shows, whatever its place was
    // given for (the hidden tasks' bubble was placed past a 375-point phone's edge).
    const cocos2d::Rect seen(director()->getVisibleOrigin(), director()->getVisibleSize());
    // Reads the box afresh on each call, because the bubble changes with every step. The 0.01
    // allows for float rounding at the edges.
    auto inside = [&](int step) {
        const cocos2d::Rect box = guide->bubbleForTest()->getBoundingBox();
        EXPECT_TRUE(box.getMinX() >= seen.getMinX() - 0.01f && box.getMaxX() <= seen.getMaxX() + 0.01f &&
                    box.getMinY() >= seen.getMinY() - 0.01f && box.getMaxY() <= seen.getMaxY() + 0.01f)
            << "step " << step << ": " << box.getMinX() << ".." << box.getMaxX() << " of " << seen.getMinX() << ".."
            << seen.getMaxX();
    };
    inside(0);
    // Step 0 is already showing, so four taps lead to the fifth and last step, and one more tap
    // removes the guide.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(tapAt(cocos2d::Vec2(300, 300)));
        inside(i + 1);
    }
    EXPECT_EQ(guide->textForTest(), "瞧瞧商城，总会有你想要的~");
    EXPECT_EQ(guide->holeForTest(), cocos2d::Rect(490, 25, 95, 95));
    EXPECT_EQ(data->m_MsgType, 201);  // the garden under it was never tapped
    EXPECT_EQ(TipsLayer::currentTips, nullptr);
    ASSERT_TRUE(tapAt(cocos2d::Vec2(300, 300)));
    EXPECT_EQ(scene->getChildByName("NewbieGuide"), nullptr);
    // Read with a default of true, so it passes only if false was really stored.
    EXPECT_FALSE(cocos2d::UserDefault::getInstance()->getBoolForKey("isNewbieguide", true));
}

TEST_F(GardenLayersTest, TheFriendGuidePointsAtTheFirstRowAndGoesAtATap) {
    auto* scene = garden();
    // 600 is the height of a panel centred on the screen, and the hole is placed relative to it.
    auto* guide = NewbieGuide::createFriendGuide(600);
    scene->addChild(guide, 999);
    const float W = director()->getVisibleSize().width, H = director()->getVisibleSize().height;
    // 0.686 of the way up the panel, plus the gap below it: for a screen height of 1136 that is
    // 411.6 + 268 = 679.6.
    const float y = 600 * 0.686f + (H - 600) * 0.5f;
    EXPECT_EQ(guide->holeForTest(), cocos2d::Rect(W * 0.476f, y, 80, 69.2f));
    EXPECT_EQ(guide->textForTest(), "点击用户头像可以添加/删除好友哟~");
    // The bubble is placed at the hole's top edge, 69.2 above its bottom.
    EXPECT_EQ(guide->bubbleForTest()->getPosition(), cocos2d::Vec2(W * 0.486f, y + 69.2f));
    ASSERT_TRUE(tapAt(cocos2d::Vec2(100, 100)));
    EXPECT_EQ(scene->getChildByName("NewbieGuide"), nullptr);
}

TEST_F(GardenLayersTest, ANoticesAgeInDays) {
    // Fixes the clock, as every expected age is counted from this day.
    setNow(2026, 3, 5, 10, 0);
    // Calendar days count, not hours: 23:59 today is still today though it lies ahead of 10:00.
    // From 28 February to 5 March is five days, 2026 being no leap year. A later day or an
    // unreadable date gives two asterisks.
    const std::pair<const char*, const char*> ages[] = {
        {"2026-03-05", "今天"},          {"2026-03-05 23:59:00", "今天"}, {"2026-03-04 08:00:00", "昨天"},
        {"2026-02-28", "5天前"},         {"2026-02-21 10:00:00", "12天前"}, {"2026-03-06", "**"},
        {"no date", "**"},
    };
    for (const auto& [created, age] : ages) EXPECT_EQ(MessageTableView::ageOf(created), age) << created;
}

TEST_F(GardenLayersTest, TheMessagesPanelListsTheNoticesOverTheFriendsLayer) {
    setNow(2026, 3, 5, 10, 0);
    data->contactList = {ContactInfo{1, "王小二", "13800001111"}};
    // The first notice has a number in place of a name, and the contact list holds that number;
    // the second sender is not in the list and keeps the name given.
    data->noticeList = {NoticeInfo{"1", "13800001111", "2026-03-04 09:00:00", "给你的兰花浇了水", "13800001111", "", "1"},
                        NoticeInfo{"2", "邻居", "2026-02-21", "偷走了你的金币", "13900002222", "", "1"}};
    auto* scene = garden();
    scene->menuCallBack(cocos2d::NodeOutline::findByTag(scene, MainScene::kFriendsItemTag));
    // A fatal failure inside a helper only leaves the helper; this wrapper ends the test too, so
    // no reply is sent to a request that never came.
    ASSERT_NO_FATAL_FAILURE(awaitRequests(1));
    reply(R"({"msgType":"getMyFriendsRsp","content":{"resultCode":"0"}})");
    steps(1.2);
    // Found by type, since the layer may sit at any depth under the scene.
    auto* friends = dynamic_cast<FriendTableView*>(
        cocos2d::NodeOutline::find(scene, [](const Node& n) { return dynamic_cast<const FriendTableView*>(&n); }));
    ASSERT_NE(friends, nullptr);
    friends->createMessage();
    friends->createMessage();  // one panel at a time
    int panels = 0;
    MessageTableView* messages = nullptr;
    for (auto* child : friends->getChildren())
        if (auto* m = dynamic_cast<MessageTableView*>(child)) {
            ++panels;
            messages = m;
        }
    ASSERT_EQ(panels, 1);
    EXPECT_TRUE(data->isOpenMsg);
    EXPECT_EQ(data->m_MsgType, 202);
    steps(0.4);
    // Checked only after time has been stepped, when the panel should rest at the left edge.
    EXPECT_NEAR(messages->getPositionX(), 0, 0.5);
    ASSERT_EQ(messages->rowsForTest().size(), 2u);
    EXPECT_EQ(messages->rowsForTest()[0].name, "王小二");  // the address book's name for the sender
    EXPECT_EQ(messages->rowsForTest()[1].name, "邻居");
    EXPECT_EQ(messages->tableForTest()->numberOfCells(), 2);
    EXPECT_NE(findText(messages, "昨天"), nullptr);
    EXPECT_NE(findText(messages, "12天前"), nullptr);
    EXPECT_NE(findText(messages, "偷走了你的金币"), nullptr);
    EXPECT_EQ(cocos2d::NodeOutline::find(messages, [](const Node& n) { return n.getOutlineText() == "ensure.png"; }),
              nullptr);  // no confirm without a notice state to send

    auto* close = cocos2d::NodeOutline::find(messages, [](const Node& n) { return n.getName() == "close"; });
    ASSERT_NE(close, nullptr);
    // Runs the item's callback directly, without a touch. The flag and the type must change within
    // that call, while the panel itself has 0.4 seconds to leave the friends layer.
    static_cast<cocos2d::MenuItem*>(close)->activate();
    EXPECT_FALSE(data->isOpenMsg);
    EXPECT_EQ(data->m_MsgType, 204);
    steps(0.4);
    for (auto* child : friends->getChildren()) EXPECT_EQ(dynamic_cast<MessageTableView*>(child), nullptr);
}

TEST_F(GardenLayersTest, AnEmptyNoticeListShowsOnlyTheHint) {
    auto* scene = garden();
    // Created without the friends layer and with no notices put in the data, so the panel must
    // cope with an empty list by itself.
    auto* messages = MessageTableView::create();
    scene->addChild(messages, 999);
    auto* hint = cocos2d::NodeOutline::find(messages, [](const Node& n) { return n.getOutlineText() == "wenzi03.png"; });
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(messages->tableForTest()->numberOfCells(), 0);
}
