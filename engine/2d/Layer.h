#pragma once
// A full-screen node that can take touches itself: setTouchEnabled registers
// a one-by-one listener at the layer's scene-graph priority that calls the
// layer's touch handlers.
#include "engine/base/Macros.h"
#include "engine/2d/Node.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;

class Layer : public Node {
public:
    CREATE_FUNC(Layer)
    bool init() override;
    const char* getClassName() const override { return "Layer"; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    void setSwallowsTouches(bool swallows);
    virtual bool onTouchBegan(Touch* /*touch*/, Event* /*event*/) { return false; }
    virtual void onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}
    virtual void onTouchEnded(Touch* /*touch*/, Event* /*event*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {}
    void cleanup() override;

protected:
    Layer();
    ~Layer() override;

private:
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    bool swallows_ = true;
};

}  // namespace cocos2d
