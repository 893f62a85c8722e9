// The two birds of a dressed garden: they fly in one after the other, act
// on their own from time to time and react to one tap or two.
#include <cstdio>

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/SceneCommon.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Touch.h"
#include "engine/base/RandomHelper.h"

using namespace cocos2d;

namespace {

using growup::inUse;
// Seconds for each frame, so a frame count gives the length of an act: 46 frames last 1.38 s, 73
// frames 2.19 s.
constexpr float kFrameDelay = 0.03f;
// Each wing loop has a tag so that it can be stopped alone while the flight sequence goes on
// running on the same bird.
constexpr int kFlyLoop1 = 12, kFlyLoop2 = 13;


Animate* birdAnimate(const char* prefix, int count) { return MainScene::makeBirdAnimate(prefix, count, true, kFrameDelay); }

}  // namespace

// Looks up numbered frames in the shared cache, so their sheet has to be loaded first. "fly01_"
// with 9 and two digits asks for fly01_01.png to fly01_09.png. A frame that isn't found is left
// out, which makes the animation shorter.
Animate* MainScene::makeBirdAnimate(const std::string& prefix, int count, bool twoDigits, float delay) {
    auto* cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> frames;
    char name[64];
    for (int n = 1; n <= count; ++n) {
        std::snprintf(name, sizeof name, twoDigits ? "%s%02d.png" : "%s%d.png", prefix.c_str(), n);
        if (auto* frame = cache->getSpriteFrameByName(name)) frames.push_back(frame);
    }
    return Animate::create(Animation::createWithSpriteFrames(frames, delay));
}

void MainScene::createBirds() {
    const bool scene = inUse("b_t_160111") || inUse("a_ws_160111");
    const bool birds = inUse("a_b_160427");
    // With both birds present and their goods still in use nothing is touched, so a refresh does
    // not make them fly in again.
    if (scene && birds && bird1 && bird2) return;
    tapWindow = 0.2f;
    // A random head start of 0 to 3 s for each bird keeps their idle acts from falling together.
    idleTimer1 = static_cast<float>(random(0, 3));
    idleTimer2 = static_cast<float>(random(0, 3));
    tapIdle1 = tapIdle2 = true;
    bird1Walked = bird1Hopped = bird2Walked = false;
    singleTapStep1 = doubleTapStep1 = idleStep1 = 0;
    singleTapStep2 = doubleTapStep2 = idleStep2 = 0;
    // A first tap may still be waiting for its second. Its tick must not go on and set off a
    // reaction on a new bird.
    unschedule(&MainScene::birdSingleTap1);
    unschedule(&MainScene::birdSingleTap2);
    for (Sprite** bird : {&bird1, &bird2}) {
        if (*bird) (*bird)->removeFromParentAndCleanup(true);
        *bird = nullptr;
    }
    // Tested only after the old birds are gone, so taking a needed item out of use clears them
    // from the garden.
    if (!scene || !birds || !SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("bird/bird111.plist"))
        return;
    flyIn(1);
    createBirds2();
}

void MainScene::createBirds2() { flyIn(2); }

void MainScene::flyIn(int which) {
    const float W = visibleSize.width, H = visibleSize.height;
    Sprite* bird = Sprite::createWithSpriteFrameName("fly01_01.png");
    if (!bird) return;
    (which == 1 ? bird1 : bird2) = bird;
    // Both flags go up here, and each is lowered by its own birdSettle at the end of the flight.
    // Until then taps and idle acts are refused.
    bird1Busy = bird2Busy = true;
    bird->setPosition(Vec2(-300, 0.85f * H));
    bird->setScale(0.5f);
    addChild(bird, 102);
    float stand = pedestalSprite ? pedestalSprite->getContentSize().height : 0;
    // The perch is the top of the stand plus about a tenth of the bird's height: a stand of 200
    // and a bird of 100 give 210.2. The stand has to be created before the birds, or they land as
    // if there were none.
    landingY = stand + 0.102f * bird->getContentSize().height;

    auto* listener = EventListenerTouchOneByOne::create();
    // A touch that hits the bird goes no further, so nodes behind it do not react as well. A miss
    // returns false and passes on.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, which](Touch* touch, Event*) {
        return which == 1 ? onBird1Touch(touch) : onBird2Touch(touch);
    };
    // Ties the listener to the bird, so it goes when the bird is removed.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, bird);

    const int loopTag = which == 1 ? kFlyLoop1 : kFlyLoop2;
    auto* loop = RepeatForever::create(birdAnimate(which == 1 ? "fly01_" : "fly201_", 9));
    loop->setTag(loopTag);
    bird->runAction(loop);
    // Bird 2 starts two seconds after bird 1.
    const float wait = which == 1 ? 1 : 3;
    const float glideX = which == 1 ? 0.7f : 0.8f, perchX = which == 1 ? 0.78f : 0.88f;
    // The wing loop runs beside this sequence until the glide ends. A spawn lasts as long as its
    // longest part, here 23 frames or 0.69 s against a 0.4 s move, so bird 1 settles after 1 + 2 +
    // 0.69 = 3.69 s and bird 2 after 5.69 s.
    bird->runAction(Sequence::create(
        DelayTime::create(wait),
        Spawn::create(MoveTo::create(2, Vec2(glideX * W, landingY + 0.0525f * H)), ScaleTo::create(2, 1)),
        CallFuncN::create([loopTag](Node* node) { node->stopActionByTag(loopTag); }),
        Spawn::create(MoveTo::create(0.4f, Vec2(perchX * W, landingY)), ScaleTo::create(0, 1),
                      birdAnimate(which == 1 ? "fly02_" : "fly202_", 23)),
        CallFuncN::create([this, which](Node* node) { which == 1 ? birdSettle1(node) : birdSettle2(node); })));
}

namespace {

// The bird's hit box: a rectangle of the given size on the middle of the bird.
bool hits(const Sprite* bird, const Size& size, const Vec2& offset, const Vec2& at) {
    // Only the middle is taken from the sprite, as its frames may be larger than the drawn bird. A
    // middle of (500, 300) with 72 by 132 accepts x from 464 to 536 and y from 234 to 366.
    Rect box = bird->getBoundingBox();
    Vec2 centre(box.getMidX() + offset.x, box.getMidY() + offset.y);
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height).containsPoint(at);
}

}  // namespace

bool MainScene::onBird1Touch(Touch* touch) { return birdTouched(1, touch); }

bool MainScene::onBird2Touch(Touch* touch) { return birdTouched(2, touch); }

// Tells one tap from two. The first tap starts a 0.05 s tick; a second tap while it runs is a
// double tap, and if none comes birdTapTick plays the single reaction. An accepted touch also sets
// the idle timer back, so the bird does not act on its own straight after.
bool MainScene::birdTouched(int which, Touch* touch) {
    const bool one = which == 1;
    Sprite* bird = one ? bird1 : bird2;
    // Bird 1's box is moved by the layer's position, bird 2's is not.
    if ((one ? bird1Busy : bird2Busy) || !bird ||
        !hits(bird, one ? Size(72, 132) : Size(60, 110), one ? getPosition() : Vec2(), touch->getLocation()))
        return false;
    (one ? idleTimer1 : idleTimer2) = 0;
    bool& idle = one ? tapIdle1 : tapIdle2;
    float& time = one ? tapTime1 : tapTime2;
    auto tick = one ? &MainScene::birdSingleTap1 : &MainScene::birdSingleTap2;
    if (idle) {
        time = 0;
        idle = false;
        schedule(tick, 0.05f);
    } else if (time <= tapWindow) {
        unschedule(tick);
        idle = true;
        birdDoubleTap(which);
    }
    return true;
}

void MainScene::birdSingleTap1(float delta) { birdTapTick(1, delta); }

void MainScene::birdSingleTap2(float delta) { birdTapTick(2, delta); }

void MainScene::birdTapTick(int which, float delta) {
    float& time = which == 1 ? tapTime1 : tapTime2;
    time += delta;
    if (time <= tapWindow) return;
    // Without this each later tick would be past the window too and would set off one more
    // reaction.
    unschedule(which == 1 ? &MainScene::birdSingleTap1 : &MainScene::birdSingleTap2);
    (which == 1 ? tapIdle1 : tapIdle2) = true;
    birdSingleTapAct(which);
}

// Plays one act and hands the bird to its settle step. Callers raise the busy flag first; settle
// lowers it once both the frames and the move are over, for a walk after 18 frames or 0.54 s,
// although the move takes 0.4 s.
void MainScene::birdAct(int which, const char* prefix, int frames, FiniteTimeAction* move, bool sound) {
    Sprite* bird = which == 1 ? bird1 : bird2;
    if (!bird) return;
    lastBirdAct_[which - 1] = prefix;
    Animate* animate = birdAnimate(prefix, frames);
    if (sound) GameSound::getInstance()->playBird();
    FiniteTimeAction* act = move ? static_cast<FiniteTimeAction*>(Spawn::create(animate, move)) : animate;
    bird->runAction(Sequence::create(act, CallFuncN::create([this, which](Node* node) {
        which == 1 ? birdSettle1(node) : birdSettle2(node);
    })));
}

void MainScene::birdSingleTapAct(int which) {
    (which == 1 ? bird1Busy : bird2Busy) = true;
    if (which == 1) {
        int step = singleTapStep1;
        singleTapStep1 = (singleTapStep1 + 1) % 3;
        if (step == 0) {
            BirdMove();
        } else if (step == 1) {
            // The flag is turned before it is read, so the first walk goes 25 to the left and the
            // next 25 back. The bird never strays from its perch.
            bird1Walked = !bird1Walked;
            birdAct(1, bird1Walked ? "idle07_" : "idle06_", 18,
                    MoveBy::create(0.4f, Vec2(bird1Walked ? -25 : 25, 0)), false);
        } else {
            birdAct(1, "idle03_", 46, nullptr, true);
        }
        return;
    }
    int step = singleTapStep2;
    singleTapStep2 = (singleTapStep2 + 1) % 2;
    if (step == 0) {
        birdAct(2, "idle203_", 46, nullptr, true);
    } else {
        // Bird 2 takes its first walk to the right, the opposite of bird 1.
        bird2Walked = !bird2Walked;
        birdAct(2, bird2Walked ? "idle206_" : "idle207_", 18,
                MoveBy::create(0.4f, Vec2(bird2Walked ? 25 : -25, 0)), false);
    }
}

void MainScene::birdDoubleTap(int which) {
    (which == 1 ? bird1Busy : bird2Busy) = true;
    // One row for each reaction, with the prefix for bird 1 and bird 2 in that order. Each bird
    // keeps its own step through the rows, so they take turns independently.
    static const struct {
        const char* prefix[2];
        int frames;
    } kReactions[3] = {{{"idle02_", "idle202_"}, 51}, {{"idle05_", "idle205_"}, 51}, {{"idle04_", "idle204_"}, 33}};
    int& step = which == 1 ? doubleTapStep1 : doubleTapStep2;
    const auto& reaction = kReactions[step];
    step = (step + 1) % 3;
    birdAct(which, reaction.prefix[which - 1], reaction.frames, nullptr, true);
}

void MainScene::birdIdle1() {
    if (bird1Busy || !bird1) return;
    bird1Busy = true;
    int step = idleStep1;
    idleStep1 = 1 - idleStep1;
    if (step == 0) birdAct(1, "stand02_", 34, nullptr, false);
    else birdAct(1, "idle01_", 73, nullptr, false);
}

// Works like birdIdle1 but begins with the 73-frame act where bird 1 begins with the 34-frame one.
void MainScene::birdIdle2() {
    if (bird2Busy || !bird2) return;
    bird2Busy = true;
    int step = idleStep2;
    idleStep2 = 1 - idleStep2;
    if (step == 0) birdAct(2, "idle201_", 73, nullptr, false);
    else birdAct(2, "stand202_", 34, nullptr, false);
}

void MainScene::BirdMove() {
    if (!bird1) return;
    GameSound::getInstance()->playBird();
    // Set by hand, as this act builds its own sequence and does not go through birdAct.
    lastBirdAct_[0] = "jump_";
    const bool back = bird1Hopped;
    bird1Hopped = !bird1Hopped;
    const float dx = back ? 30 : -30;
    // Builds a new action at each call, because one action object cannot stand twice in a
    // sequence. Two rounds of 13 frames take 0.78 s and so fill the 0.8 s move. Two hops of 30
    // carry the bird 60 to the left, and the next call brings it 60 back.
    auto hop = [dx] { return Spawn::create(MoveBy::create(0.8f, Vec2(dx, 0)), Repeat::create(birdAnimate("jump_", 13), 2)); };
    std::vector<FiniteTimeAction*> steps;
    if (back) bird1->setFlippedX(true);
    steps.push_back(birdAnimate("turn_", 7));
    steps.push_back(hop());
    steps.push_back(DelayTime::create(0.3f));
    steps.push_back(hop());
    // On the way back the whole act is played mirrored and the flip is undone at the end; on the
    // way out the turn is played backwards instead.
    if (back) steps.push_back(FlipX::create(false));
    else steps.push_back(birdAnimate("turn_", 7)->reverse());
    steps.push_back(CallFuncN::create([this](Node* node) { birdSettle1(node); }));
    bird1->runAction(Sequence::create(steps));
}

// Runs as the last step of the bird's own sequence, so stopping all actions cuts nothing short.
// The busy flag is lowered last, once the bird stands still on its resting frame.
void MainScene::birdSettle1(Node* node) {
    node->stopAllActions();
    static_cast<Sprite*>(node)->setSpriteFrame("stand02_01.png");
    bird1Busy = false;
}

void MainScene::birdSettle2(Node* node) {
    node->stopAllActions();
    static_cast<Sprite*>(node)->setSpriteFrame("stand202_01.png");
    bird2Busy = false;
}
