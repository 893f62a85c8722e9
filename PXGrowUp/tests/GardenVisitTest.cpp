// Visits: swipes to the next or previous person, the way home, chat, the
// lucky wheel and the park.
#include "PXGrowUp/Scenes/LoadingScene.h"
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/2d/Transition.h"
#include "engine/ui/Button.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Value.h"

namespace {

// Builds a garden, acts on it by swipe, tap or direct call, then reads the outcome from the shared
// data, the running scene and the messages sent to the app. A visit begins with the friend list
// and the visited number in the data. A swipe changes that number at once, while the new scene
// shows up on the next step and becomes a garden after its loading scene has been answered. Tests
// that need that garden therefore call the arrival helper after each swipe.
class GardenVisitTest : public gametest::GardenTest {
protected:
    // Replaces the whole list. Row order matters, since the scan for the next person walks it; the
    // int is the registered flag, and 111 gets the name n111.
    void rows(std::initializer_list<std::pair<const char*, int>> list) {
        data->friendInfoList.clear();
        for (const auto& row : list) {
            FriendInfo info;
            info.cellphone = row.first;
            info.name = std::string("n") + row.first;
            info.canVisit = row.second;
            data->friendInfoList.push_back(info);
        }
    }
    // A leftward (negative) or rightward swipe across the garden.
    void swipe(float dx) { ASSERT_TRUE(dragBy(cocos2d::Vec2(dx < 0 ? 500 : 150, 400), dx)); }
    // The loading scene of the next visit, answered, fades into the visited garden.
    MainScene* arrive() {
        // The slide has to finish before the loading scene is answered. Both result codes are set
        // to 0 ahead of the notification, and the longer wait covers the fade. The cast gives null
        // if the front layer is still no garden, so callers can assert on it.
        steps(0.6);
        data->queryGrowupStatusCode = 0;
        data->getMyGoodsCode = 0;
        cocos2d::NotificationCenter::getInstance()->postNotification("LoadingScene");
        steps(4.5);
        auto* layer = director()->getRunningScene()->getChildren().front();
        return dynamic_cast<MainScene*>(layer);
    }
};

}  // namespace

TEST_F(GardenVisitTest, ASwipeOfTwoHundredPointsVisitsTheNextRegisteredPerson) {
    rows({{"111", 1}, {"222", 0}, {"333", 1}, {"444", 0}});
    visit("333", "n333");
    // 199 points fall one short of the threshold, so the number must stay 333; the next swipe, of
    // exactly 200, counts.
    swipe(-199);
    EXPECT_EQ(data->otherCellphone, "333");
    swipe(-200);
    // Next from 333: 444 is not registered, the scan wraps to 111.
    EXPECT_EQ(data->otherCellphone, "111");
    EXPECT_EQ(data->otherName, "n111");
    EXPECT_EQ(data->isOther, "1");
    step(0);
    EXPECT_NE(dynamic_cast<cocos2d::TransitionSlideInR*>(director()->getRunningScene()), nullptr);
}

TEST_F(GardenVisitTest, TheScanSkipsUnregisteredRowsBothWays) {
    struct Case {
        const char* from;
        int direction;
        const char* to;
    };
    // Direction 1 goes back and 2 goes forward. Row 0 counts as the current row for the unlisted
    // 999, so going forward tries 222 first, skips it and ends at 333, not at 111.
    const Case cases[] = {
        {"111", 1, "333"},  // previous from the first wraps to the last registered
        {"333", 1, "111"},
        {"999", 2, "333"},  // a friend no longer listed: the scan starts at row 0
        {"333", 2, "111"},
    };
    for (const auto& c : cases) {
        rows({{"111", 1}, {"222", 0}, {"333", 1}});
        // The name x matches no row, so the person's place in the list is found by number.
        auto* scene = visit(c.from, "x");
        scene->visitNextFriend(c.direction);
        EXPECT_EQ(data->otherCellphone, c.to) << c.from << " " << c.direction;
        restartEngine();
    }
    // Only the current row is registered: the same garden again. None at all: nothing.
    rows({{"111", 0}, {"222", 1}});
    // The scan comes round to 222 itself. The number can't show that anything happened, so the
    // transition is what proves the garden was opened again.
    auto* scene = visit("222", "x");
    scene->visitNextFriend(2);
    step(0);
    EXPECT_NE(dynamic_cast<cocos2d::TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(data->otherCellphone, "222");
    restartEngine();
    rows({{"111", 0}, {"222", 0}});
    scene = visit("111", "x");
    scene->visitNextFriend(2);
    step(0);
    // No transition may start here: the running scene is still the one that holds the visited
    // layer.
    EXPECT_EQ(director()->getRunningScene(), scene->getParent());
}

TEST_F(GardenVisitTest, HomeAfterThreeSwipesIsTheOwnGarden) {
    rows({{"111", 1}, {"222", 1}, {"333", 1}});
    data->isOther = "0";
    // The own garden must be built while isOther is "0" and lie below the visited one, so visit(),
    // which puts a plain scene there, does not fit.
    auto* own = garden();
    data->isOther = "1";
    data->otherCellphone = "111";
    data->setIsSelf(0);
    director()->pushScene(MainScene::createScene());
    step(0);
    for (const char* next : {"222", "333", "111"}) {
        swipe(-250);
        EXPECT_EQ(data->otherCellphone, next);
        ASSERT_NE(arrive(), nullptr) << next;
    }
    // Each swipe replaced the garden, so the layer is fetched afresh from the running scene.
    auto* visited = static_cast<MainScene*>(director()->getRunningScene()->getChildren().front());
    auto* home = cocos2d::NodeOutline::findByTag(visited, MainScene::kHomeTag);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(tapOn(home));
    step(0);
    // Comparing with the first garden's scene shows that three visits left nothing between it and
    // the last one: a single tap gets home.
    EXPECT_EQ(director()->getRunningScene(), own->getParent());
    EXPECT_EQ(data->isOther, "0");
    EXPECT_EQ(data->getIsSelf(), 1);
}

TEST_F(GardenVisitTest, ChatGetsTheVisitedNumberOnlyWhileVisiting) {
    cocos2d::UserDefault::getInstance()->setStringForKey("showMessageButton", "yes");
    gametest::AppEars ears({"openIMActivity"});
    for (bool visiting : {false, true}) {
        auto* scene = visiting ? visit("13800003333", "小明") : garden();
        if (!visiting) data->otherCellphone = "13900001111";  // left over from an earlier visit
        auto* chat = scene->getChildByTag(MainScene::kChatTag);
        ASSERT_NE(chat, nullptr);
        scene->clickMessageButton(chat, 0);  // only the end of a touch counts
        ASSERT_TRUE(tapOn(chat));
        // One message after both calls proves that the direct call with event 0 sent none.
        ASSERT_EQ(ears.heard.size(), 1u);
        // The default "?" tells a missing tel from an empty one, which is what the own garden must
        // send despite the leftover number.
        EXPECT_EQ(ears.heard.back().userInfo().value("tel", "?"), visiting ? "13800003333" : "");
        ears.heard.clear();
        restartEngine();
    }
    cocos2d::UserDefault::getInstance()->deleteValueForKey("showMessageButton");
}

TEST_F(GardenVisitTest, TheWheelOpensItsPageAndTheParkPopsIn) {
    gametest::AppEars ears({"openWebViewWithURL"});
    auto* scene = garden();
    auto* bottom = scene->getChildByTag(MainScene::kBottomMenuTag);
    auto* park = cocos2d::NodeOutline::find(bottom, [](const cocos2d::Node& n) { return n.getOutlineText() == "yuleyuan.png"; });
    auto* wheel = cocos2d::NodeOutline::find(bottom, [](const cocos2d::Node& n) { return n.getOutlineText() == "dazhuanpan.png"; });
    ASSERT_TRUE(tapOn(wheel));
    ASSERT_EQ(ears.heard.size(), 1u);
    EXPECT_EQ(ears.heard.front().userInfo().value("title", ""), "天天大转盘");

    ASSERT_TRUE(tapOn(park));
    auto* mask = scene->getChildByTag(207);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getLocalZOrder(), 666);
    auto* view = mask->getChildren().front();
    steps(0.07);
    EXPECT_FLOAT_EQ(view->getScale(), 0.01f);  // 0.1 s before it grows
    // 0.47 s have passed in all by now, enough for the delay and the whole growth.
    steps(0.4);
    EXPECT_NEAR(view->getScale(), 1, 0.01);
    EXPECT_NEAR(view->getPositionX(), 0, 0.5);
}
