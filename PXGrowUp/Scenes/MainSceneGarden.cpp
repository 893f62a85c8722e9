// The garden's decorations and orchid: the stand, the flower rattan, the
// orchid of the current stage with its breathing, and the scene's per-frame
// work.
#include <cstdio>

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/SceneCommon.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineLog.h"
#include "engine/base/RandomHelper.h"
#include "engine/spine/SkeletonAnimation.h"

using namespace cocos2d;

namespace {

using growup::inUse;

// The stand and the rattan belong to the two dressed scenes only.
bool dressedScene() { return inUse("b_t_160111") || inUse("a_ws_160111"); }

}  // namespace

// Run this before createBirds and createFlowerRattan, which read the stand's height for their own
// positions.
void MainScene::createPedestal() {
    bool wood = inUse("a_w_160111");
    if (pedestalSprite) pedestalSprite->removeFromParentAndCleanup(true);
    // Cleared before the checks below, so in an undressed scene the others find no stand and count
    // its height as 0.
    pedestalSprite = nullptr;
    if (!dressedScene()) return;
    pedestalSprite = Sprite::createWithSpriteFrameName(wood ? "wood.png" : "tai.png");
    if (!pedestalSprite) return;
    pedestalSprite->setAnchorPoint(Vec2(0, 0));
    pedestalSprite->setPosition(Vec2(0, 0));
    addChild(pedestalSprite, 99, kStandTag);
}

void MainScene::createFlowerRattan() {
    if (rattanSprite) rattanSprite->removeFromParentAndCleanup(true);
    rattanSprite = nullptr;
    if (!inUse("a_f_160111")) {
        log("isFlowerRattan is false!");
        return;
    }
    if (!dressedScene()) return;
    log("isFlowerRattan is true!");
    rattanSprite = Sprite::createWithSpriteFrameName("huateng.png");
    if (!rattanSprite) return;
    float stand = pedestalSprite ? pedestalSprite->getContentSize().height : 0;
    rattanSprite->setAnchorPoint(Vec2(0, 1));
    // The anchor is the top left corner, so 0.3 of the rattan rises above the stand and the rest
    // hangs in front of it. A stand of 200 and a rattan of 100 put its top at 230 and its foot at
    // 130.
    rattanSprite->setPosition(Vec2(0, stand + 0.3f * rattanSprite->getContentSize().height));
    addChild(rattanSprite, 100, kRattanTag);
}

void MainScene::createFlower() {
    const float W = visibleSize.width, H = visibleSize.height;
    auto data = GameData::getInstance();
    int stage = data->getOrchidStage();
    if (auto* old = getChildByTag(kOrchidTag)) {
        // An orchid of the same stage is kept, so its animation does not start again.
        if (shownStage == stage) return;
        old->removeFromParentAndCleanup(true);
    }
    // The old skeleton has just been removed, and update must not reach it through this pointer.
    // At stage 1 it stays null, as that orchid is a plain picture and does not breathe.
    flowerSkeleton = nullptr;
    shownStage = stage;
    Node* orchid = nullptr;
    if (stage == 1) {
        orchid = Sprite::create("flower/lanhua01_01/lanhua01_01.png");
        if (orchid) {
            orchid->setAnchorPoint(Vec2(0.5f, 0));
            orchid->setPosition(Vec2(W / 2 - 5, 0.077f * H + 25.95f - 100));
        }
    } else {
        int kind = data->getFlowerKind();
        char base[96];
        // Kind 3 at stage 2 gives flower/lanhua03_02/lanhua03_02, to which .json and .atlas are
        // added.
        std::snprintf(base, sizeof base, "flower/lanhua%02d_%02d/lanhua%02d_%02d", kind, stage, kind, stage);
        flowerSkeleton = spine::SkeletonAnimation::createWithJsonFile(std::string(base) + ".json",
                                                                      std::string(base) + ".atlas");
        if (flowerSkeleton) {
            flowerSkeleton->setAnimation(0, "animation", true);
            flowerSkeleton->setAnchorPoint(Vec2(0.5f, 0));
            flowerSkeleton->setPosition(Vec2(W / 2 + 5, 0.09f * H + 25.95f - 100));
            flowerSkeleton->setName(base);
        }
        orchid = flowerSkeleton;
    }
    if (!orchid) return;
    orchid->setScale(0.6f);
    addChild(orchid, 100, kOrchidTag);
    scheduleUpdate();
}

void MainScene::update(float delta) {
    // The pest badge rides on the first pest's bone "2".
    if (auto* pest = dynamic_cast<spine::SkeletonAnimation*>(getChildByTag(kFirstPestTag)); pest && pestBadge) {
        if (spine::Bone* bone = pest->findBone("2")) {
            // Pest and badge may have different parents, so the bone's position goes through world
            // space into that of the badge's parent.
            Vec2 world = pest->convertToWorldSpace(Vec2(bone->worldX, bone->worldY));
            if (Node* parent = pestBadge->getParent()) {
                Vec2 local = parent->convertToNodeSpace(world + Vec2(0, 51.9f));
                pestBadge->setPosition(local);
            }
        }
    }
    if (flowerSkeleton && shownStage != 1) updateFlowerSpeed();
    if (inUse("a_b_160427")) {
        idleTimer1 += delta;
        idleTimer2 += delta;
        // Drawn anew in every frame: from 8 s on a bird may act in any frame, and at 10 s it is
        // sure to get its turn. A bird that is busy then skips the turn, as its timer starts again
        // all the same.
        int limit = random(8, 10);
        if (bird1 && idleTimer1 >= static_cast<float>(limit)) {
            birdIdle1();
            idleTimer1 = static_cast<float>(random(0, 3));
        }
        if (bird2 && idleTimer2 >= static_cast<float>(limit)) {
            birdIdle2();
            idleTimer2 = static_cast<float>(random(0, 3));
        }
    }
    if (getChildByTag(kSunEffectTag)) {
        // Counts frames, not seconds, so the pause follows the frame rate: at 60 a second it is
        // about 14.7 s.
        if (++sunFrameCount >= 880) {
            sunFrameCount = 0;
            if (vfxSkeleton) vfxSkeleton->addAnimation(0, "animation", false);
        }
    }
    shareCardTime += delta;
}

// Lets the orchid breathe by moving its animation speed between 0 and 0.8. At 1/900 a frame one
// way takes about 720 frames, or 12 s at 60 a second.
void MainScene::updateFlowerSpeed() {
    constexpr double kStep = 1.0 / 900;
    if (flowerSpeedUp) {
        flowerSpeed += kStep;
        if (flowerSpeed >= 0.8) flowerSpeedUp = false;
    } else {
        flowerSpeed -= kStep;
        if (flowerSpeed <= 0) {
            flowerSpeedUp = true;
            flowerSpeed = 0;
            // This stops the whole of update, so the bird timers, the badge and shareCardTime rest
            // for these 3 s too. The restart hangs on the orchid and is lost if the orchid is
            // replaced, but createFlower then calls scheduleUpdate itself.
            unscheduleUpdate();
            if (auto* orchid = getChildByTag(kOrchidTag))
                orchid->runAction(Sequence::create(DelayTime::create(3), CallFunc::create([this] { restartUpdate(); })));
            return;
        }
    }
    if (flowerSkeleton) flowerSkeleton->setTimeScale(static_cast<float>(flowerSpeed));
}

void MainScene::restartUpdate() { scheduleUpdate(); }

// The order matters: the status data is refreshed first, and the stand is built before the birds
// and the rattan that are placed by its height.
void MainScene::refreshAfterGoods() {
    updateStatusData();
    createWeather();
    createPedestal();
    createBirds();
    createFlowerRattan();
    createStatusBar();
}
