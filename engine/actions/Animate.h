#pragma once
// Plays a frame animation on a sprite.
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace cocos2d {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null (and a log line) for a null or empty animation.
    static Animate* create(Animation* animation);
    ~Animate() override;
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }
    int getCurrentFrameIndex() const { return currentFrame_; }

private:
    Animate() = default;
    Animation* animation_ = nullptr;
    std::vector<float> splitTimes_;
    SpriteFrame* original_ = nullptr;
    int nextFrame_ = 0;
    int currentFrame_ = -1;
    unsigned int executedLoops_ = 0;
};

}  // namespace cocos2d
