// The garden's sky: the background by weather, clock and scene goods, the
// weather effects of today, the weather corner with its two-day drop-down,
// and the sun or moon button.
#include <algorithm>

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/ParticleBatchNode.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineLog.h"
#include "engine/spine/SkeletonAnimation.h"

using namespace cocos2d;

namespace {

// Bit flags, so one weather row can ask for several effects at once: CLOUD | RAIN is 2 | 4 = 6,
// which passes the tests for both and fails the one for SNOW (8). A new effect needs the next free
// power of two.
enum Effects { NONE = 0, SUN = 1, CLOUD = 2, RAIN = 4, SNOW = 8, FOG = 16 };

struct WeatherRow {
    const char* code;
    const char* text;
    const char* icon;
    int effects;
};

// Codes are compared as text, so "1" would not find the row "01". Icons are shared between rows,
// while the text is what tells those rows apart on screen.
const WeatherRow kWeather[] = {
    {"00", "晴", "sun.png", SUN},
    {"01", "多云", "cloudy.png", CLOUD},
    {"02", "阴", "cloud.png", CLOUD},
    {"03", "阵雨", "mediumrain.png", CLOUD | RAIN},
    {"04", "雷阵雨", "lzy.png", CLOUD | RAIN},
    {"05", "雷阵雨伴有冰雹", "lzy.png", CLOUD | RAIN},
    {"06", "雨夹雪", "smallsnow.png", CLOUD | SNOW},
    {"07", "小雨", "smallrain.png", CLOUD | RAIN},
    {"08", "中雨", "mediumrain.png", CLOUD | RAIN},
    {"09", "大雨", "bigrain.png", CLOUD | RAIN},
    {"10", "暴雨", "bigrain.png", CLOUD | RAIN},
    {"11", "大暴雨", "bigrain.png", CLOUD | RAIN},
    {"12", "特大暴雨", "bigrain.png", CLOUD | RAIN},
    {"13", "阵雪", "smallsnow.png", CLOUD | SNOW},
    {"14", "小雪", "smallsnow.png", CLOUD | SNOW},
    {"15", "中雪", "mediumsnow.png", CLOUD | SNOW},
    {"16", "大雪", "bigsnow.png", CLOUD | SNOW},
    {"17", "暴雪", "bigsnow.png", CLOUD | SNOW},
    {"18", "雾", "fog.png", FOG},
    {"19", "冻雨", "smallrain.png", CLOUD | RAIN},
    {"20", "沙尘暴", "haze.png", FOG},
    {"21", "小到中雨", "mediumrain.png", CLOUD | RAIN},
    {"22", "中到大雨", "bigrain.png", CLOUD | RAIN},
    {"23", "大到暴雨", "bigrain.png", CLOUD | RAIN},
    {"24", "暴雨到大暴雨", "bigrain.png", CLOUD | RAIN},
    {"25", "大暴雨到特大暴雨", "bigrain.png", CLOUD | RAIN},
    {"26", "小到中雪", "smallsnow.png", CLOUD | SNOW},
    {"27", "中到大雪", "mediumsnow.png", CLOUD | SNOW},
    {"28", "大到暴雪", "bigsnow.png", CLOUD | SNOW},
    {"29", "浮尘", "haze.png", FOG},
    {"30", "扬沙", "haze.png", FOG},
    {"31", "强沙尘暴", "haze.png", FOG},
    {"53", "霾", "haze.png", FOG},
};
const WeatherRow kUnknown = {"", "未获取", "wenhao.png", NONE};

// An unlisted or empty code ends at kUnknown, so callers get a usable text and icon without
// checking, and no effect is started. The reference stays valid because both the table and
// kUnknown live as long as the program.
const WeatherRow& weatherOf(const std::string& code) {
    for (const auto& row : kWeather)
        if (code == row.code) return row;
    return kUnknown;
}

bool oneOf(const std::string& code, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// A width of 0 lets the label grow with its text; any other width fixes the box and centres the
// text in it.
Label* systemLabel(const std::string& text, float size, float width = 0) {
    return Label::createWithSystemFont(text, "", size, Size(width, 0), TextHAlignment::CENTER);
}

}  // namespace

// Rebuilds the whole corner from GameData and can be called again at any time: the old menu and
// label go first, then the data, the background and the new nodes follow. A missing picture only
// drops its own part; without tianqi_bg.png the corner simply has no drop-down.
void MainScene::createWeather() {
    const float W = visibleSize.width, H = visibleSize.height;
    if (weatherMenu) weatherMenu->removeFromParent();
    if (weatherLabel) weatherLabel->removeFromParent();
    weatherMenu = nullptr;
    weatherLabel = nullptr;
    // Both are children of the tap area inside the old menu and went away with it, so the pointers
    // must not be used again.
    weatherArrow = weatherPanel = nullptr;
    // Has to come before createBackground: when the weather or the time of day has changed,
    // setWeatherToday calls removeWeatherVFX, which also drops the background. In the other order
    // the fresh background would be removed at once.
    initWeatherInfo();
    createBackground();

    auto click = [this](Ref* sender) { clickWeather(sender); };
    MenuItem* icon = nullptr;
    if (auto* picture = Sprite::createWithSpriteFrameName(todayIcon)) {
        icon = MenuItemSprite::create(picture, nullptr, click);
        icon->setPosition(Vec2(0.7f * W, 0.94f * H));
        icon->setTag(kWeatherItemTag);
    }
    // An item without a picture, 320 by 200 in the upper right corner, that widens the target
    // beyond the small icon. It shares the icon's callback and tag, so it makes no difference
    // which of the two is hit.
    auto* area = MenuItemImage::create();
    area->setCallback(click);
    area->setAnchorPoint(Vec2(1, 1));
    area->setContentSize(Size(320, 200));
    area->setPosition(Vec2(W, H));
    area->setTag(kWeatherItemTag);

    weatherLabel = systemLabel(todayText, 35, 160);
    Size label = weatherLabel->getContentSize();
    // The label is placed by its centre, so half its width from W puts its right edge on the
    // screen's edge. Temperature and city are its children with negative y, which hangs them below
    // the first line and removes them together with it.
    weatherLabel->setPosition(Vec2(W - label.width / 2, 0.965f * H));
    auto* temperature = systemLabel(todayTemperature, 30, 200);
    temperature->setPosition(Vec2(label.width / 2, -21.625f));
    weatherLabel->addChild(temperature);
    auto* city = systemLabel(cityName, 24, 200);
    city->setPosition(Vec2(label.width / 2, -51.9f));
    weatherLabel->addChild(city);
    // White on a daytime sky (snow, cloud) reads at little more than 2:1: a
    // shade behind the corner's three lines keeps them readable on any sky.
    auto* shade = LayerColor::create(Color4B(0, 0, 0, 128), label.width + 10, label.height + 70);
    // Starting at -68 with the label's height plus 70, the shade reaches 2 above the label and
    // down behind both lower lines. Depth -1 draws it behind the text.
    shade->setPosition(Vec2(-5, -68));
    weatherLabel->addChild(shade, -1);
    addChild(weatherLabel, 101);

    weatherMenu = icon ? Menu::create(icon, area, nullptr) : Menu::create(area, nullptr);
    weatherMenu->setPosition(Vec2(0, 0));
    addChild(weatherMenu, 101);

    Size areaSize = area->getContentSize();
    weatherArrow = Sprite::createWithSpriteFrameName("tianqi_sanjiao.png");
    if (weatherArrow) {
        weatherArrow->setAnchorPoint(Vec2(0.5f, 1));
        weatherArrow->setPosition(Vec2(0.57f * areaSize.width, 43.25f));
        area->addChild(weatherArrow);
    }
    weatherPanel = Sprite::createWithSpriteFrameName("tianqi_bg.png");
    if (!weatherPanel) return;
    weatherPanel->setAnchorPoint(Vec2(1, 1));
    weatherPanel->setPosition(Vec2(areaSize.width - 1, 43.25f));
    weatherPanel->setVisible(false);
    area->addChild(weatherPanel);
    Size p = weatherPanel->getContentSize();
    // Fills one half of the panel; x is a side, not a coordinate: 0 is the left half and 1 the
    // right. On a 300 wide panel the pictures are centred at 60 and 210, the temperatures at 75
    // and 225.
    auto day = [&](const char* name, const std::string& iconName, const std::string& degrees, float x) {
        auto* title = systemLabel(name, 30);
        title->setAnchorPoint(Vec2(1, 1));
        title->setPosition(Vec2(x == 0 ? p.width / 2 - 5 : p.width - 5, p.height - 12.975f));
        weatherPanel->addChild(title);
        if (auto* picture = Sprite::createWithSpriteFrameName(iconName)) {
            picture->setScale(0.7f);
            picture->setPosition(Vec2((x == 0 ? 0.2f : 0.7f) * p.width, 0.55f * p.height));
            weatherPanel->addChild(picture);
        }
        auto* text = systemLabel(degrees, 30);
        text->setAnchorPoint(Vec2(0.5f, 0.5f));
        text->setPosition(Vec2((x == 0 ? 0.25f : 0.75f) * p.width, 0.2f * p.height));
        weatherPanel->addChild(text);
    };
    day("明天", tomorrowIcon, tomorrowTemperature, 0);
    day("后天", afterTomorrowIcon, afterTomorrowTemperature, 1);
}

void MainScene::initWeatherInfo() {
    auto data = GameData::getInstance();
    todayTemperature = data->m_weatherinfo1.Wendu;
    tomorrowTemperature = data->m_weatherinfo2.Wendu;
    afterTomorrowTemperature = data->m_weatherinfo3.Wendu;
    setWeatherToday();
    setWeatherTomorrow();
    setWeatherAfterTomorrow();
    cityName = data->cityName;
}

void MainScene::setWeatherTomorrow() { tomorrowIcon = weatherOf(GameData::getInstance()->m_weatherinfo2.Tianqi).icon; }

void MainScene::setWeatherAfterTomorrow() {
    afterTomorrowIcon = weatherOf(GameData::getInstance()->m_weatherinfo3.Tianqi).icon;
}

// Restarts the effects only when the code or the day/night state differs from what is shown, so a
// refresh with the same weather doesn't make clouds or rain jump back to their start. On the early
// return todayText and todayIcon keep their earlier values, which belong to the same code.
void MainScene::setWeatherToday() {
    const std::string code = GameData::getInstance()->m_weatherinfo1.Tianqi;
    const bool night = isNightTime();
    // The effects on screen are current.
    if (code == shownWeatherCode && dayMode == (night ? 1 : 2)) return;
    // 1 stands for night and 2 for day. Remembering it makes nightfall count as a change even when
    // the code stays the same: "00" loses its sun effect then.
    dayMode = night ? 1 : 2;
    removeWeatherVFX();
    shownWeatherCode = code;
    const WeatherRow& row = weatherOf(code);
    if ((row.effects & SUN) && !night) createSunVFX();
    if (row.effects & CLOUD) createCloudVFX();
    if (row.effects & RAIN) createRainVFX();
    if (row.effects & SNOW) createSnowVFX();
    if (row.effects & FOG) createFogVFX();
    todayText = row.text;
    todayIcon = row.icon;
}

namespace {

// Loads name.json with name.atlas and starts its "animation" on track 0. A failed load gives null,
// which the callers store and then skip adding, so an effect that can't be loaded is just absent.
spine::SkeletonAnimation* weatherSkeleton(const std::string& name, bool loop, const Size& visible) {
    auto* skeleton = spine::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas");
    if (!skeleton) return nullptr;
    skeleton->setAnimation(0, "animation", loop);
    skeleton->setAnchorPoint(Vec2(0.5f, 0));
    skeleton->setPosition(Vec2(visible.width / 2, visible.height / 2));
    skeleton->setName(name);
    return skeleton;
}

}  // namespace

// Clouds are left out at night, yet rain and snow have no such test: code "07" after dark shows
// rain without clouds.
void MainScene::createCloudVFX() {
    log("createCloudVFX");
    if (isNightTime()) return;
    if ((vfxSkeleton = weatherSkeleton("cloudVFX/wuyun", true, visibleSize))) addChild(vfxSkeleton, 50);
}

void MainScene::createFogVFX() {
    log("createFogVFX");
    if (isNightTime()) return;
    if ((vfxSkeleton = weatherSkeleton("fogVFX/wu", true, visibleSize))) addChild(vfxSkeleton, 50);
}

// The animation plays once instead of looping, at 0.6 of its speed. The night test is made by
// setWeatherToday, not here.
void MainScene::createSunVFX() {
    log("createSunVFX");
    if ((vfxSkeleton = weatherSkeleton("sunVFX/guangyun", false, visibleSize))) {
        vfxSkeleton->setTimeScale(0.6f);
        vfxSkeleton->setScale(0.5f);
        addChild(vfxSkeleton, 50, kSunEffectTag);
    }
    log("createSunVFX over");
}

// The batch goes into vfxBatch and clouds into vfxSkeleton, so a CLOUD | RAIN row can hold both
// and removeWeatherVFX can find both. If only the plist fails to load, an empty batch is added.
void MainScene::createRainVFX() {
    log("createRainVFX");
    vfxBatch = ParticleBatchNode::create("rainVFX/particle_texture.png", 500);
    if (!vfxBatch) return;
    vfxParticle = ParticleSystemQuad::create("rainVFX/particle_texture.plist");
    if (vfxParticle) vfxBatch->addChild(vfxParticle);
    vfxBatch->setPosition(Vec2(0.3f * visibleSize.width, 0.5f * visibleSize.height));
    vfxBatch->setName("rainVFX");
    addChild(vfxBatch, 50);
}

void MainScene::createSnowVFX() {
    log("createSnowVFX");
    vfxBatch = ParticleBatchNode::create("snowVFX/particle_texture3.png", 500);
    if (!vfxBatch) return;
    if (auto* snow = ParticleSystemQuad::create("snowVFX/particle_texture3.plist")) vfxBatch->addChild(snow);
    vfxBatch->setScale(0.7f);
    vfxBatch->setPosition(Vec2(0, 50));
    vfxBatch->setName("snowVFX");
    addChild(vfxBatch, 50);
}

// Clears the effects and the background and nulls the pointers, so calling it twice does no harm.
void MainScene::removeWeatherVFX() {
    auto drop = [](auto*& node) {
        if (node && node->getParent()) node->removeFromParentAndCleanup(true);
        node = nullptr;
    };
    // The particle system is a child of the batch and must go first; once the batch is gone, this
    // pointer could refer to a destroyed node, and drop reads its parent.
    drop(vfxParticle);
    drop(vfxBatch);
    drop(vfxSkeleton);
    drop(backgroundSprite);
}

// Picks one of nine pictures from three times three cases: night, clear day or other day, and
// a_ws_160111, b_t_160111 or neither in use. Night outranks the weather and the first goods
// outrank the second, so with both in use code "01" by day gives beijin01.png.
void MainScene::createBackground() {
    const float W = visibleSize.width, H = visibleSize.height;
    if (backgroundSprite) backgroundSprite->removeFromParent();
    backgroundSprite = nullptr;
    auto data = GameData::getInstance();
    bool aws = data->isGoodsUsing("a_ws_160111");
    bool bt = data->isGoodsUsing("b_t_160111");
    log("b: %d", aws);
    log("b2: %d", bt);
    const std::string code = data->m_weatherinfo1.Tianqi;
    // Dust and haze codes count as clear here because they use the clear picture with a veil laid
    // over it further down. "99" has no row in kWeather, so it shows the unknown text on a clear
    // background.
    const bool clear = oneOf(code, {"00", "99", "20", "29", "30", "31", "53"});
    const bool night = isNightTime();
    std::string file;
    if (night) file = aws ? "background/beijin04.png" : bt ? "background/beijin07.png" : "background/oldBG03.png";
    else if (clear) file = aws ? "background/beijin02.png" : bt ? "background/beijin05.png" : "background/oldBG01.png";
    else file = aws ? "background/beijin01.png" : bt ? "background/beijin06.png" : "background/oldBG02.png";
    backgroundSprite = Sprite::create(file);
    if (!backgroundSprite) return;
    backgroundSprite->setName(file);
    Size s = backgroundSprite->getContentSize();
    // The larger ratio fills the screen without gaps and lets the other direction overhang: a 640
    // by 960 picture on 720 by 1280 gets max(1.125, 1.333) = 1.333 and is about 853 wide.
    backgroundSprite->setScale(std::max(W / s.width, H / s.height));
    backgroundSprite->setPosition(Vec2(W / 2, H / 2));
    addChild(backgroundSprite, -1);
    // Veil and stars are children of the background, placed in its unscaled size, so they scale
    // with it and are removed with it.
    if (!night && oneOf(code, {"20", "29", "30", "31", "53"})) {
        if (auto* veil = Sprite::create("background/wumai.png")) {
            veil->setPosition(Vec2(s.width / 2, s.height / 2));
            veil->setName("wumai");
            backgroundSprite->addChild(veil);
        }
    }
    if (night && code == "00") {
        if (auto* stars = Sprite::create("background/xingxing.png")) {
            stars->setAnchorPoint(Vec2(1, 1));
            stars->setPosition(Vec2(s.width, s.height));
            stars->setName("xingxing");
            backgroundSprite->addChild(stars);
        }
    }
}

// Makes the button anew, or only swaps its pictures while the wait node holds a "sunShineName"
// child. Both pictures must load before anything is touched, so a failure leaves the present
// button in place.
void MainScene::createSunshineButton() {
    const char* frame = isNightTime() ? "yuelian.png" : "sunshine.png";
    auto* normal = Sprite::createWithSpriteFrameName(frame);
    auto* pressed = Sprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return;
    pressed->setScale(1.1f);
    auto* wait = getChildByTag(kWaitTag);
    // The button is taking part in the sunshine animation: only its pictures change.
    if (wait && wait->getChildByName("sunShineName") && sunshineButton) {
        sunshineButton->setNormalImage(normal);
        sunshineButton->setSelectedImage(pressed);
        return;
    }
    removeChildByTag(kSunMenuTag);
    sunshineButton = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { menuCallBack(sender); });
    sunshineButton->setTag(kSunTag);
    sunshineButton->setPosition(Vec2(0.7f * visibleSize.width, 0.625f * visibleSize.height));
    // The button is created but hidden in someone else's garden, so sunshineButton still points to
    // a real item there.
    if (GameData::getInstance()->getIsSelf() == 0) sunshineButton->setVisible(false);
    auto* menu = Menu::create(sunshineButton, nullptr);
    menu->setPosition(Vec2(0, 0));
    addChild(menu, 101, kSunMenuTag);
}

// The arrow's visibility is the open/closed state: a visible arrow means the panel is shut. The
// first tap swaps arrow for panel and starts a three-second timer that swaps them back; a tap
// before that closes the panel early.
void MainScene::clickWeather(Ref*) {
    GameSound::getInstance()->playButton();
    if (weatherArrow && weatherArrow->isVisible()) {
        weatherArrow->setVisible(false);
        if (weatherPanel) {
            weatherPanel->setVisible(true);
            // The timer runs on the panel itself, so when createWeather removes the menu the
            // action is cleaned up with it and can't call back into a cleared pointer.
            weatherPanel->runAction(Sequence::create(DelayTime::create(3), CallFunc::create([this] {
                weatherPanel->setVisible(false);
                if (weatherArrow) weatherArrow->setVisible(true);
            })));
        }
        return;
    }
    closeWeatherPanel();
}

// Does nothing during a visit, where an open panel is left to its timer.
void MainScene::closeWeatherPanel() {
    if (visiting() || !weatherPanel || !weatherPanel->isVisible()) return;
    // Cancels the pending timer. Without this, a panel opened at 0 s, closed at 2 s and opened
    // again at 2.5 s would be hidden at 3 s instead of 5.5 s.
    weatherPanel->stopAllActions();
    if (weatherArrow) weatherArrow->setVisible(true);
    weatherPanel->setVisible(false);
}
