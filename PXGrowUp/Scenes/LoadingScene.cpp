/*
 * Shows an animated loading picture and leads to the garden by one of two paths. For the own
 * garden (isOther "0") thirteen textures load asynchronously, each completion adds one sprite
 * sheet, and the last one starts the fade. A visit loads no sheets: update waits for the
 * "LoadingScene" notification and at least one second, then checks the reply codes in GameData.
 * The "getTelephoneToken" notification sends the requests for either garden. If the wait passes 20
 * seconds, update stops and a prompt offers a retry.
 */
#include "PXGrowUp/Scenes/LoadingScene.h"

#include <algorithm>
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/PromptDialog.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/Transition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "platform/foundation/LogMask.h"

using namespace cocos2d;

// Index i here pairs with index i of kSheets, and addImageCallBack relies on that pairing, so a
// change of order or length must be made in both tables, in totalNum and in the callback's range
// check.
const char* const LoadingScene::kTextures[13] = {
    "publicUI1111.png",  "publicUI2222.png",  "publicUI3333.png",  "publicUI4444.png",  "publicUI5555.png",
    "bird/bird111.png", "bird/bird222.png", "bird/bird333.png", "bird/bird444.png", "bird/bird555.png",
    "bird/bird666.png", "bird/bird777.png", "bird/bird888.png"};
const char* const LoadingScene::kSheets[13] = {
    "publicUI1111.plist",  "publicUI2222.plist",  "publicUI3333.plist",  "publicUI4444.plist",
    "publicUI5555.plist",  "bird/bird111.plist", "bird/bird222.plist", "bird/bird333.plist",
    "bird/bird444.plist", "bird/bird555.plist", "bird/bird666.plist", "bird/bird777.plist",
    "bird/bird888.plist"};

namespace {

// A looping animation of frames cut from numbered files.
Action* loop(const char* pattern, std::initializer_list<int> numbers, float delay) {
    std::vector<SpriteFrame*> frames;
    char name[64];
    for (int n : numbers) {
        std::snprintf(name, sizeof name, pattern, n);
        // A frame that cannot be made is left out and the rest still play. With no frame at all
        // the result is null, which the callers test before running it.
        if (auto* frame = SpriteFrame::create(name, Rect(0, 0, 389, 494))) frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    return RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, delay)));
}

}  // namespace

Scene* LoadingScene::createScene() {
    auto* scene = Scene::create();
    if (auto* layer = LoadingScene::create()) scene->addChild(layer);
    return scene;
}

LoadingScene::LoadingScene() {
    auto data = GameData::getInstance();
    // Stays false until MainScene::onEnter sets it for the own garden.
    data->canUpdateInfo = false;
    auto* center = NotificationCenter::getInstance();
    center->addObserver(this, &LoadingScene::infoCallBack, "LoadingScene");
    center->addObserver(this, &LoadingScene::telephoneTokenCallBack, "getTelephoneToken");
    // The first call builds the singleton, which reads the stored switch once. The next line reads
    // it again for loading scenes made later, when the singleton already exists.
    GameSound::getInstance();
    data->setSoundOn(UserDefault::getInstance()->getBoolForKey("sound_key", true));
}

LoadingScene::~LoadingScene() {
    auto* center = NotificationCenter::getInstance();
    center->removeObserver(this, "LoadingScene");
    center->removeObserver(this, "getTelephoneToken");
    // A scene that goes before its sheets arrived hears no more of them.
    if (currentNum < totalNum && !isImage)
        for (const char* file : kTextures) TextureCache::getInstance()->unbindImageAsync(file);
}

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    log("LoadingScene::init");
    setName("LoadingScene");
    auto data = GameData::getInstance();
    if (data->isOther == "0") CallToJava::getInstance()->loadClientInfo();
    // With 200 in place a garden ignores replies, since MainScene::AllMsgCallBack lets only 201
    // through.
    data->m_MsgType = 200;
    data->resetRequestCount();
    currentNum = 0;
    elapsedTime = 0;
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    float W = visible.width, H = visible.height;
    setPosition(director->getVisibleOrigin());

    if (auto* bg = Sprite::create("background/oldBG01.png")) {
        Size s = bg->getContentSize();
        // The smaller ratio decides, so the picture covers the whole window and overflows on the
        // other axis. A 640x960 picture in a 720x1280 window gives ratios 0.89 and 0.75, hence
        // scale 1.33 and a drawn size of about 853x1280.
        bg->setScale(1 / std::min(s.width / W, s.height / H));
        bg->setPosition(Vec2(W / 2, H / 2));
        bg->setName("background");
        addChild(bg, -1);
    }
    if (auto* sun = Sprite::create("Loading/sun1.png")) {
        sun->setPosition(Vec2(0.5f * W, 0.34f * H));
        sun->setName("sun");
        // Repeated numbers hold a frame: picture 1 stays for 3 x 0.13 = 0.39 s. The eight steps
        // last 1.04 s, the time of one flower frame below, so the flower advances once per sun
        // cycle.
        if (auto* a = loop("Loading/sun%d.png", {1, 1, 1, 2, 3, 4, 3, 2}, 0.13f)) sun->runAction(a);
        addChild(sun, 20);
    }
    if (auto* flower = Sprite::create("Loading/hua1.png")) {
        flower->setPosition(Vec2(0.5f * W, 0.34f * H));
        flower->setName("flower");
        if (auto* a = loop("Loading/hua%d.png", {1, 2, 3, 4, 5}, 1.04f)) flower->runAction(a);
        addChild(flower, 10);
    }
    if (auto* caption = Sprite::create("Loading/wenzi.png")) {
        caption->setPosition(Vec2(0.5f * W - 30, 0.1f * H));
        caption->setName("caption");
        addChild(caption, 20);
        float y = 0.1f * H - 0.25f * caption->getContentSize().height;
        for (int i = 0; i < 3; ++i) {
            auto* dot = Sprite::create("Loading/dian.png");
            if (!dot) break;
            dot->setPosition(Vec2(0.5f * W + 35 + 15 * i, y));
            dot->setVisible(false);
            dot->setName("dot" + std::to_string(i + 1));
            // Six half-second steps: dot i shows at step i + 1, all hide at step 5.
            std::vector<FiniteTimeAction*> steps;
            // The delay comes before the action in each step, so the dots appear at 0.5, 1.0 and
            // 1.5 s, vanish together at 2.5 s, and the cycle starts over at 3.0 s.
            for (int step = 1; step <= 6; ++step) {
                steps.push_back(DelayTime::create(0.5f));
                if (step == i + 1) steps.push_back(Show::create());
                if (step == 5) steps.push_back(Hide::create());
            }
            dot->runAction(RepeatForever::create(Sequence::create(steps)));
            addChild(dot, 20);
        }
    }
    data->resetRequestCount();
    loadResources();
    log("LoadingScene::init finished");
    return true;
}

void LoadingScene::loadResources() {
    totalNum = 13;
    isInfo = false;
    auto data = GameData::getInstance();
    const bool visit = data->isOther != "0";
    if (visit) {
        // With nothing to load, a visit depends on isInfo and the elapsed time alone.
        isImage = true;
        log("isImage = true");
    } else {
        isImage = false;
        auto* textures = TextureCache::getInstance();
        for (const char* file : kTextures)
            textures->addImageAsync(file, [this](Texture2D* texture) { addImageCallBack(texture); });
    }
    // getVisitInfo runs on a worker thread and is static, so it holds no pointer to a scene that
    // may be gone by then.
    if (visit) CallToJava::onWorker(&LoadingScene::getVisitInfo);
    else if (data->loginState != LOGIN_SUCCESS) CallToJava::getInstance()->getLoginInfo();
    scheduleUpdate();
}

void LoadingScene::addImageCallBack(Texture2D*) {
    // The texture itself is not looked at, so a load that reports null counts too and the total
    // can still be reached.
    ++currentNum;
    log("addImageCallBack currentNum:%d ", currentNum);
    // The count, not the texture, names the sheet: textures complete in request order.
    if (currentNum >= 1 && currentNum <= 13) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheets[currentNum - 1]);
    // The own garden opens as soon as the last sheet is in; it does not wait for isInfo.
    if (currentNum == totalNum) {
        isImage = true;
        GameData::getInstance()->m_MsgType = 201;
        moveToGarden();
    }
}

void LoadingScene::moveToGarden() {
    // Both addImageCallBack and update can ask to leave. The flag is never cleared, so the scene
    // is replaced once.
    if (leaving_) return;
    leaving_ = true;
    unscheduleUpdate();
    // The delay runs as an action of this layer, so it ends with the layer and a removed loading
    // scene replaces nothing.
    runAction(Sequence::create(DelayTime::create(1), CallFunc::create([] {
        Director::getInstance()->replaceScene(TransitionFade::create(2, MainScene::createScene(), Color3B::BLACK));
    })));
}

void LoadingScene::update(float dt) {
    if (isImage && isInfo && elapsedTime >= 1) {
        log("replaceScene");
        unscheduleUpdate();
        auto data = GameData::getInstance();
        int goods = data->getMyGoodsCode;
        // The status code must be 0, while the goods code may be 0, 10 or 11. A code still at its
        // reset value 999 means no reply filled it in, so status 999 with goods 0 leads to the
        // error prompt.
        if (data->queryGrowupStatusCode != 0 || (goods != 0 && goods != 10 && goods != 11)) {
            createError();
            return;
        }
        // The replies are used up here. Were getMyGoodsRsp left true, MainScene::msgCallBack would
        // take it for the goods half of a shop answer.
        data->queryGrowupStatusCode = 999;
        data->getMyGoodsCode = 999;
        data->queryGrowupStatusRsp = false;
        data->getMyGoodsRsp = false;
        data->m_MsgType = 201;
        moveToGarden();
        return;
    }
    if (elapsedTime > 20) createError();
    else elapsedTime += dt;
}

Scene* LoadingScene::sceneOfThis() const { return getScene(); }

void LoadingScene::createError() {
    log("-----------createError--------------");
    // A retry gets a fresh 20 seconds, and stopping update keeps a second prompt from piling up on
    // the first.
    elapsedTime = 0;
    unscheduleUpdate();
    auto* panel = PromptDialog::createPanel("稍等一会再试哦~", {{"ensure.png", 11}, {"cancel.png", 22}},
                                            [this](Ref* sender) { errorCallBack(sender); });
    // The panel hangs on the scene, not on this layer, so errorCallBack has to look for it there
    // by the same tag.
    if (auto* scene = sceneOfThis(); scene && panel) scene->addChild(panel, kErrorPanelTag, kErrorPanelTag);
    auto data = GameData::getInstance();
    data->queryGrowupStatusCode = 999;
    data->getMyGoodsCode = 999;
    data->queryGrowupStatusRsp = false;
    data->getMyGoodsRsp = false;
}

void LoadingScene::errorCallBack(Ref* sender) {
    if (auto* scene = sceneOfThis())
        if (auto* panel = scene->getChildByTag(kErrorPanelTag)) panel->removeFromParent();
    auto data = GameData::getInstance();
    int tag = sender ? static_cast<Node*>(sender)->getTag() : 0;
    // Cancel (22) goes back only from a visit. In the own garden it falls through and retries,
    // just as confirm (11) does.
    if (tag == 22 && data->isOther != "0") {
        // Set back to the own garden before popScene uncovers the scene below, because
        // MainScene::onEnter tests isOther as it comes back.
        data->isOther = "0";
        data->setIsSelf(1);
        Director::getInstance()->popScene();
        return;
    }
    // Count what goes out again: the own garden asks for three replies, a visit for two.
    data->addCallToJavaNum(data->isOther != "0" ? 2 : 3);
    scheduleUpdate();
    // Reaches telephoneTokenCallBack, which sends the requests again with the telephone and token
    // already kept in GameData.
    NotificationCenter::getInstance()->postNotification("getTelephoneToken");
}

// Only marks that the figures came; whether they are good is judged by update from the reply
// codes.
void LoadingScene::infoCallBack(Ref*) { isInfo = true; }

void LoadingScene::telephoneTokenCallBack(Ref*) {
    auto data = GameData::getInstance();
    auto gateway = CallToJava::getInstance();
    // Two requests go out for a visit and three for the own garden, which must match the count
    // errorCallBack adds before a retry.
    if (data->isOther != "0") {
        log("visit");
        log("otherPhone: %s", platform::LogMask::maskPhone(data->otherCellphone).c_str());
        gateway->queryGrowupStatus(data->telephone, data->token, data->isOther, data->otherCellphone);
        gateway->getMyGoods(data->telephone, data->token, "1", data->otherCellphone);
    } else {
        log("self");
        gateway->queryGrowupStatus(data->telephone, data->token, data->isOther, data->telephone);
        gateway->getMyGoods(data->telephone, data->token, "0", data->telephone);
        gateway->getMyNotices(data->telephone, data->token);
    }
}

void LoadingScene::getVisitInfo() {
    // The count goes up before the request, so an answer cannot arrive ahead of it.
    GameData::getInstance()->addCallToJavaNum(3);
    CallToJava::getInstance()->getUserTelphone();
}
