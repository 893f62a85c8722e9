#pragma once
// The base of the UI widgets: a node that takes touches inside its content
// box when touch is enabled, reports them as BEGAN (0), MOVED (1), ENDED (2)
// and CANCELED (3), and counts a release inside as a click.
#include <functional>

#include "engine/2d/Node.h"

namespace cocos2d {
class Event;
class EventListenerTouchOneByOne;
}

namespace cocos2d::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    ~Widget() override;
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return highlighted_; }
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchCallback_ = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { clickCallback_ = callback; }
    // Inside the content box, `world` in design coordinates.
    virtual bool hitTest(const Vec2& world) const;
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    void cleanup() override;
    const char* getClassName() const override { return "Widget"; }
    bool isOutlineTouchable() const override { return touchEnabled_ && enabled_; }

    Widget();

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onPressStateChanged(bool /*pressed*/) {}
    void setHighlighted(bool highlighted);
    void report(TouchEventType type);

private:
    EventListenerTouchOneByOne* listener_ = nullptr;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    Vec2 touchBegan_;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
};

}  // namespace cocos2d::ui
