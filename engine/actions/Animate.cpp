/*
 * Shows an Animation's frames on a Sprite by turning progress into a frame index. create works out
 * when each frame begins as a share of one loop, startWithTarget resets the position, and update
 * shows the frames that have come due. The sprite's earlier frame is kept and put back in stop if
 * the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/EngineLog.h"

namespace cocos2d {

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        engineLog("Animate: no animation or no frames; nothing made");
        return nullptr;
    }
    auto* a = new Animate();
    // The duration spans all loops, so update has to split the progress into loops again.
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    a->animation_ = animation;
    animation->retain();
    float accumulated = 0, total = animation->getTotalDelayUnits();
    for (auto* f : animation->getFrames()) {
        // Stores the start of each frame, not its end: delays of 1, 1 and 2 units give 0, 0.25 and
        // 0.5.
        a->splitTimes_.push_back(total > 0 ? accumulated / total : 0);
        accumulated += f->getDelayUnits();
    }
    a->autorelease();
    return a;
}

Animate::~Animate() {
    if (animation_) animation_->release();
    if (original_) original_->release();
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    const auto& src = animation_->getFrames();
    for (auto it = src.rbegin(); it != src.rend(); ++it) frames.push_back((*it)->getSpriteFrame());
    auto* a = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    a->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(a);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // A restarted action may still hold the frame from its last run.
    if (original_) original_->release();
    original_ = nullptr;
    if (sprite && animation_->getRestoreOriginalFrame()) {
        original_ = sprite->getSpriteFrame();
        if (original_) original_->retain();
    }
    nextFrame_ = 0;
    currentFrame_ = -1;
    executedLoops_ = 0;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // Done before the base stop, while target_ is still at hand.
    if (sprite && original_ && animation_->getRestoreOriginalFrame()) sprite->setSpriteFrame(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    // With 4 equal frames and 2 loops, t = 0.625 becomes 1.25: loop 1 begins, nextFrame_ returns
    // to 0 and t becomes 0.25, so frames 0 and 1 are due. A final t of 1 skips this, since fmod
    // would turn it into 0 and the last frames would not show.
    if (t < 1) {
        t *= static_cast<float>(animation_->getLoops());
        auto loop = static_cast<unsigned int>(t);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            ++executedLoops_;
        }
        t = std::fmod(t, 1.f);
    }
    const auto& frames = animation_->getFrames();
    for (int i = nextFrame_; i < static_cast<int>(frames.size()); ++i) {
        if (splitTimes_[static_cast<std::size_t>(i)] > t) break;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(i)]->getSpriteFrame());
        currentFrame_ = i;
        nextFrame_ = i + 1;
    }
}

}  // namespace cocos2d
