// The garden's sky: background, effects, the weather corner and the sun or
// moon, by weather code, time of day and scene goods.
#include "PXGrowUp/tests/GardenTestSupport.h"

using cocos2d::Node;

namespace {

// Sets the weather codes, the clock and the scene goods, builds a garden from them and reads back
// what it chose to show. The readers find the background by its z-order, effects by node name, and
// the icon and the sun or moon by tag and picture. Data and time have to be set before the garden
// is built; a later change shows after the sky is created again, by direct call or by
// notification.
class GardenWeatherTest : public gametest::GardenTest {
protected:
    // Sets what varies, today's code, and fixes the rest: the other two days' codes, the
    // temperatures and the city.
    void today(const std::string& code) {
        data->m_weatherinfo1.Tianqi = code;
        data->m_weatherinfo1.Wendu = "3°C / 9°C";
        data->m_weatherinfo2.Tianqi = "07";
        data->m_weatherinfo3.Tianqi = "00";
        data->cityName = "临川";
    }
    // Looks at direct children only, so a node inside the background, such as the stars or the
    // haze veil, has to be looked up on the background itself.
    static Node* child(MainScene* scene, const std::string& name) {
        for (auto* c : scene->getChildren())
            if (c->getName() == name) return c;
        return nullptr;
    }
    // The background is recognised by z-order -1, and its name is its picture's path. That lets a
    // test compare the name and then fetch the same node by it.
    static std::string background(MainScene* scene) {
        for (auto* c : scene->getChildren())
            if (c->getLocalZOrder() == -1) return c->getName();
        return "";
    }
    static std::string sunButton(MainScene* scene) {
        return pictureOf(cocos2d::NodeOutline::findByTag(scene, MainScene::kSunTag));
    }
    // The colour of the last frame drawn at a design point.
    platform::Color frameColour(const cocos2d::Vec2& design) const {
        // The frame is addressed in whole pixels, so the point is not divided by the pixels per
        // point as it is for taps.
        auto* glview = director()->getOpenGLView();
        cocos2d::Vec2 px = glview->designToFrameTransform().apply(design);
        return director()->lastFrame()->colorAtPixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    static Node* weatherIcon(MainScene* scene) {
        // Other items may carry the same tag. MenuItemImage derives from MenuItemSprite, so the
        // first cast alone would accept it too; the second one rules it out.
        return cocos2d::NodeOutline::find(scene, [](const Node& n) {
            return n.getTag() == MainScene::kWeatherItemTag && dynamic_cast<const cocos2d::MenuItemSprite*>(&n) &&
                   !dynamic_cast<const cocos2d::MenuItemImage*>(&n);
        });
    }
};

}  // namespace

TEST_F(GardenWeatherTest, HeavySnowOnTheTerraceByDayAndByNight) {
    today("16");
    data->setGoodsUsing("b_t_160111", 1);
    auto* scene = garden();
    EXPECT_EQ(background(scene), "background/beijin06.png");
    EXPECT_NE(child(scene, "cloudVFX/wuyun"), nullptr);
    Node* snow = child(scene, "snowVFX");
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(pictureOf(weatherIcon(scene)), "bigsnow.png");
    EXPECT_NE(findText(scene, "大雪"), nullptr);
    EXPECT_NE(findText(scene, "3°C / 9°C"), nullptr);
    EXPECT_NE(findText(scene, "临川"), nullptr);
    EXPECT_EQ(sunButton(scene), "sunshine.png");
    // Code and time of day are unchanged, so the same node must remain; comparing pointers tells
    // this from a rebuilt effect that looks alike.
    scene->createWeather();
    EXPECT_EQ(child(scene, "snowVFX"), snow);  // the effects are current

    // The code stays 16 and only the hour moves: the night picture comes and the dark clouds go,
    // but it still snows. The sun button is renewed by its own call.
    setNow(2026, 3, 5, 20, 0);
    scene->createWeather();
    scene->createSunshineButton();
    EXPECT_EQ(background(scene), "background/beijin07.png");
    EXPECT_EQ(child(scene, "cloudVFX/wuyun"), nullptr);
    EXPECT_NE(child(scene, "snowVFX"), nullptr);
    EXPECT_EQ(sunButton(scene), "yuelian.png");
}

// The same hour, 18:30, is day in August and night in November, so the month alone decides between
// the two halves.
TEST_F(GardenWeatherTest, TheClearSkyFollowsTheMonthsNightRule) {
    today("00");
    setNow(2026, 8, 12, 18, 30);
    auto* scene = garden();
    EXPECT_EQ(background(scene), "background/oldBG01.png");
    EXPECT_NE(scene->getChildByTag(MainScene::kSunEffectTag), nullptr);
    EXPECT_EQ(sunButton(scene), "sunshine.png");
    EXPECT_EQ(pictureOf(weatherIcon(scene)), "sun.png");
    // A frame must be drawn before its colour can be read. Both halves sample the same point, and
    // the limits 0.7 and 0.4 leave a gap that keeps one sky from passing as the other.
    step(1.0 / 30);
    const cocos2d::Vec2 sky(250, 900);
    EXPECT_GT(frameColour(sky).blue, 0.7);  // a bright blue sky

    restartEngine();
    setNow(2026, 11, 12, 18, 30);
    scene = garden();
    EXPECT_EQ(background(scene), "background/oldBG03.png");
    auto* bg = child(scene, "background/oldBG03.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_NE(bg->getChildByName("xingxing"), nullptr);
    EXPECT_EQ(scene->getChildByTag(MainScene::kSunEffectTag), nullptr);
    EXPECT_EQ(sunButton(scene), "yuelian.png");
    step(1.0 / 30);
    EXPECT_LT(frameColour(sky).blue, 0.4);  // and a dark one
}

TEST_F(GardenWeatherTest, HazeAndUnknownCodes) {
    struct Case {
        const char* code;
        int hour;
        const char* text;
        const char* icon;
        bool fog, veil;
    };
    // At 22:00 haze keeps its text and icon but loses fog and veil. An unknown code and an empty
    // one share text and icon, yet differ in background.
    const Case cases[] = {
        {"53", 10, "霾", "haze.png", true, true},
        {"53", 22, "霾", "haze.png", false, false},
        {"99", 10, "未获取", "wenhao.png", false, false},
        {"", 10, "未获取", "wenhao.png", false, false},
    };
    // With both scene goods in use a_ws_160111 wins: the pictures expected below are beijin01, 02
    // and 04, not the beijin06 that b_t_160111 gives by day.
    data->setGoodsUsing("a_ws_160111", 1);
    data->setGoodsUsing("b_t_160111", 1);  // the other scene loses
    for (const auto& c : cases) {
        today(c.code);
        setNow(2026, 3, 5, c.hour, 0);
        auto* scene = garden();
        std::string expected = c.hour < 19 ? (std::string(c.code) == "" ? "background/beijin01.png"
                                                                        : "background/beijin02.png")
                                           : "background/beijin04.png";
        EXPECT_EQ(background(scene), expected) << c.code << " " << c.hour;
        EXPECT_EQ(child(scene, "fogVFX/wu") != nullptr, c.fog) << c.code << " " << c.hour;
        auto* bg = child(scene, expected);
        // A missing background counts as no veil here; the name check above has already reported
        // it.
        EXPECT_EQ(bg && bg->getChildByName("wumai"), c.veil) << c.code << " " << c.hour;
        EXPECT_NE(findText(scene, c.text), nullptr) << c.code;
        EXPECT_EQ(pictureOf(weatherIcon(scene)), c.icon) << c.code;
        restartEngine();
    }
}

TEST_F(GardenWeatherTest, TheForecastDropsDownAndClosesByTapOrByItself) {
    today("07");
    auto* scene = garden();
    auto* panel = cocos2d::NodeOutline::find(scene, [](const Node& n) { return n.getOutlineText() == "tianqi_bg.png"; });
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // Both day labels exist while the panel is still hidden, so they can be found before it opens.
    EXPECT_NE(findText(panel, "明天"), nullptr);
    EXPECT_NE(findText(panel, "后天"), nullptr);
    float W = director()->getVisibleSize().width, H = director()->getVisibleSize().height;
    ASSERT_TRUE(tapAt(cocos2d::Vec2(W - 40, H - 150)));  // in the corner, away from the icon
    EXPECT_TRUE(panel->isVisible());
    // One second is less than the panel's own closing time. Had it closed already, the next tap
    // would open it and the check after that would fail.
    steps(1);
    ASSERT_TRUE(tapOn(weatherIcon(scene)));
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(tapOn(weatherIcon(scene)));
    EXPECT_TRUE(panel->isVisible());
    // No tap this time: the panel must be gone by itself 3.1 s after it was opened again.
    steps(3.1);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(GardenWeatherTest, TheDayNightChangeRedrawsTheSkyAndTheSun) {
    today("02");
    auto* scene = garden();
    EXPECT_EQ(background(scene), "background/oldBG02.png");
    // 19:00 sharp already counts as night in March. The one notification must renew both
    // background and button, with no direct calls, and the short wait lets the change take effect.
    setNow(2026, 3, 5, 19, 0);
    cocos2d::NotificationCenter::getInstance()->postNotification("UpdateBackground");
    steps(0.2);
    EXPECT_EQ(background(scene), "background/oldBG03.png");
    EXPECT_EQ(sunButton(scene), "yuelian.png");
}
