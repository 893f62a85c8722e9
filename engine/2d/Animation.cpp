/*
 * Builds frame animations from reference-counted parts: an AnimationFrame retains one sprite
 * frame, and an Animation retains its AnimationFrames until it is destroyed. The create functions
 * return autoreleased objects, so a caller that keeps one must retain it. addSpriteFrame also adds
 * to the total of delay units, from which the duration is worked out.
 */
#include "engine/2d/Animation.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/EngineLog.h"

namespace cocos2d {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) return nullptr;
    auto* f = new AnimationFrame();
    f->frame_ = frame;
    frame->retain();
    f->delayUnits_ = delayUnits;
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() {
    if (frame_) frame_->release();
}

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    auto* a = create();
    for (auto* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

Animation::~Animation() {
    for (auto* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // One unit for a frame added here: three of them at 0.2 per unit last 0.6.
    auto* f = AnimationFrame::create(frame, 1);
    if (!f) {
        engineLog("Animation: a null sprite frame is skipped");
        return;
    }
    // The list's own hold on an autoreleased object, given back in the destructor.
    f->retain();
    frames_.push_back(f);
    totalDelayUnits_ += 1;
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    auto* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        engineLog("Animation: frame file " + filename + " is skipped");
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
}

Animation* Animation::clone() const {
    auto* a = create();
    for (auto* f : frames_) {
        // The copy shares the AnimationFrame objects; each list releases them once, so each needs
        // its own retain.
        f->retain();
        a->frames_.push_back(f);
    }
    a->delayPerUnit_ = delayPerUnit_;
    a->totalDelayUnits_ = totalDelayUnits_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

}  // namespace cocos2d
