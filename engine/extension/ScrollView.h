/*
 * Declares the scrolling layer and the listener it reports to. The container, window size and
 * gesture flags are protected, and TableView builds on them: it fills the container with cells and
 * asks isTouchMoved whether a gesture was a tap or a drag. The inline setters only store their
 * value, so a new direction or clipping choice moves nothing by itself.
 */
#pragma once
// A window of `viewSize` onto a larger container that a finger drags; what
// lies outside the window is not drawn. The offset is the container's
// position inside the view, kept between the ends of the content.
#include "engine/2d/Layer.h"

namespace cocos2d::extension {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // Both bodies are empty, so a listener overrides just what it needs; TableView uses this one
    // to fetch the rows that came into view.
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

class ScrollView : public Layer {
public:
    // Counting on from NONE, VERTICAL is 1 and BOTH is 2. TableView tests only for HORIZONTAL and
    // lays its rows out vertically for the rest.
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    static ScrollView* create(Size size, Node* container = nullptr);
    static ScrollView* create();
    bool initWithViewSize(Size size, Node* container = nullptr);
    bool init() override;
    ~ScrollView() override;

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    // The container's size (the content's).
    void setContentSize(const Size& size) override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    // Kept as a bare pointer without a retain, so the listener has to outlive its use here.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Whether any of the node's box shows through the window.
    bool isNodeVisible(Node* node) const;
    void setTouchEnabled(bool enabled) override;

    // A null child gets z 0 and INVALID_TAG here, so it is not dereferenced before the
    // three-argument overload receives it.
    void addChild(Node* child) override { addChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG); }
    void addChild(Node* child, int z) override { addChild(child, z, child ? child->getTag() : INVALID_TAG); }
    void addChild(Node* child, int z, int tag) override;
    void addChild(Node* child, int z, const std::string& name) override;

    void visit(RenderContext& context, const AffineTransform& parentTransform, GLubyte parentOpacity,
               const Color3B& parentColor) override;
    void stampDrawState(RenderStamp& stamp) override;
    const char* getClassName() const override { return "ScrollView"; }
    // Fills `world` only when clipping is on; after a false answer the caller must not read it.
    bool getOutlineClip(Rect& world) const override {
        if (clipping_) world = viewRect();
        return clipping_;
    }

    ScrollView() = default;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    Rect viewRect() const;  // in world space
    virtual void didScroll();

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    ScrollViewDelegate* delegate_ = nullptr;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchPoint_;
    Vec2 touchStart_;
};

}  // namespace cocos2d::extension
