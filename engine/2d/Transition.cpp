/*
 * Builds and runs timed scene changes. The creators pass a new object through initWithDuration(),
 * which retains the incoming scene and the running one, and return it autoreleased, or null when
 * init refuses. On entering, the base class switches event dispatch off and starts the incoming
 * scene; a fade or slide then runs actions that end in finish(), which schedules the director's
 * swap, and onExit() turns dispatch on again. Neither scene is added as a child, so drawing, enter
 * and exit calls and stamping are passed on to them by hand.
 */
#include "engine/2d/Transition.h"

#include "engine/2d/LayerColor.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"

namespace cocos2d {

namespace {
constexpr int kSceneFade = 0xFADEFADE;
constexpr float kAdjustFactor = 0.5f;

template <class T>
T* make(T* t, float duration, Scene* scene) {
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    // Enough after a failed init: the destructor releases whichever scenes were retained by then.
    delete t;
    return nullptr;
}
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return make(new TransitionScene(), duration, scene);
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        engineLog("a transition to a null scene is not made");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration;
    inScene_ = scene;
    inScene_->retain();
    outScene_ = Director::getInstance()->getRunningScene();
    // With no scene running, an empty one plays the outgoing part, so outScene_ is set whenever
    // init succeeds.
    if (!outScene_) outScene_ = Scene::create();
    outScene_->retain();
    if (inScene_ == outScene_) {
        engineLog("a transition to the scene that runs is not made");
        return false;
    }
    // Virtual, and called from init rather than the constructor, so a subclass's override decides
    // the order.
    sceneOrder();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The flag stays false until the callback in finish() copies the director's setting, just
    // before the swap.
    if (sendCleanupToScene_) outScene_->cleanup();
}

void TransitionScene::draw(RenderContext& context, const AffineTransform& transform) {
    Scene* first = inSceneOnTop_ ? outScene_ : inScene_;
    Scene* second = inSceneOnTop_ ? inScene_ : outScene_;
    first->visit(context, transform, 255, Color3B::WHITE);
    second->visit(context, transform, 255, Color3B::WHITE);
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    inScene_->setVisible(true);
    inScene_->setPosition(0, 0);
    inScene_->setScale(1);
    inScene_->setRotation(0);
    outScene_->setVisible(false);
    outScene_->setPosition(0, 0);
    outScene_->setScale(1);
    outScene_->setRotation(0);
    // The swap waits for the scheduler, so it does not happen inside the action that called
    // finish(). The outgoing scene is made visible again after it, so that it can be shown later.
    scheduleOnce(
        [this](float) {
            auto* director = Director::getInstance();
            sendCleanupToScene_ = director->isSendCleanupToScene();
            director->replaceScene(inScene_);
            outScene_->setVisible(true);
        },
        0, "setNewScene");
}

// ---- fade ----

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = make(new TransitionFade(), duration, scene);
    // Alpha 0 lets the layer start clear: FadeIn begins at the opacity its target already has.
    if (t) t->color_ = Color4B(color.r, color.g, color.b, 0);
    return t;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    auto* layer = LayerColor::create(color_);
    inScene_->setVisible(false);
    addChild(layer, 2, kSceneFade);
    // With a duration of 1: 0.5 s up to full colour, the scenes change places behind it, 0.5 s
    // back to clear, then finish().
    layer->runAction(Sequence::create(FadeIn::create(duration_ / 2), CallFunc::create([this] { hideOutShowIn(); }),
                                      FadeOut::create(duration_ / 2), CallFunc::create([this] { finish(); }),
                                      nullptr));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kSceneFade, false);
}

// ---- slides ----

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return make(new TransitionSlideInL(), duration, scene);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return make(new TransitionSlideInR(), duration, scene);
}

void TransitionSlideInL::onEnter() {
    TransitionScene::onEnter();
    float width = Director::getInstance()->getWinSize().width - kAdjustFactor;
    // For a window 960 wide the left slide starts at -959.5 and moves by 959.5 to 0; the right one
    // mirrors this. The half unit makes the two scenes overlap slightly instead of leaving a gap.
    inScene_->setPosition(-direction() * width, 0);
    // Builds a new action per call, because an action holds a single target.
    auto move = [&] { return EaseOut::create(MoveBy::create(duration_, Vec2(direction() * width, 0)), 2); };
    inScene_->runAction(move());
    outScene_->runAction(Sequence::create(move(), CallFunc::create([this] { finish(); }), nullptr));
}

void TransitionScene::stampDrawState(RenderStamp& stamp) {
    stamp.add(inSceneOnTop_);
    if (inScene_) inScene_->stampTree(stamp);
    if (outScene_) outScene_->stampTree(stamp);
}

}  // namespace cocos2d
