/*
 * Holds the data of an animation, without the code that plays it: an Animation keeps a list of
 * AnimationFrames, each a SpriteFrame with its length in units. The constructors are private, so
 * both types are made through their static functions. Because frames count in units, changing the
 * delay per unit changes the speed without touching them.
 */
#pragma once
// A frame animation: sprite frames, each shown for its delay units times the
// delay per unit, played `loops` times.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    // Null for a null sprite frame, which is how Animation knows to skip it.
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    SpriteFrame* getSpriteFrame() const { return frame_; }
    float getDelayUnits() const { return delayUnits_; }

private:
    AnimationFrame() = default;
    SpriteFrame* frame_ = nullptr;
    float delayUnits_ = 1;
};

class Animation : public Ref {
public:
    static Animation* create();
    // With the default delay of 0 the duration stays 0 until setDelayPerUnit is called.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned int loops = 1);
    ~Animation() override;

    // Null frames are skipped (with a log line).
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& filename);
    const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned int getLoops() const { return loops_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One loop.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    // Has its own list and settings, but shares the AnimationFrame objects.
    Animation* clone() const;

private:
    Animation() = default;
    std::vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0;
    // The sum over frames_; code that changes the list must keep it in step.
    float totalDelayUnits_ = 0;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace cocos2d
