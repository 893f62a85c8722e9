/*
 * Shows a container node through a window of viewSize_ and moves it by touch. The scroll offset is
 * simply the container's position: drags, content resizing and direct calls go through
 * setContentOffset, which limits it and tells the delegate. A touch runs from onTouchBegan, which
 * records the start, through onTouchMoved, which scrolls once the threshold is passed, to an end
 * or a cancel. Children added after init land in the container, and visit clips drawing to the
 * window when clipping is on.
 */
#include "engine/extension/ScrollView.h"

#include <algorithm>
#include <cairo.h>

#include "engine/2d/RenderContext.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Macros.h"
#include "engine/base/Touch.h"

namespace cocos2d::extension {

namespace {
// Movement below this many points is a tap, not a drag.
constexpr float kMoveThreshold = 7;
constexpr float kScrollDuration = 0.15f;
}  // namespace

ScrollView* ScrollView::create(Size size, Node* container) {
    return createInitialized<ScrollView>([&](ScrollView* s) { return s->initWithViewSize(size, container); });
}

ScrollView* ScrollView::create() {
    return createInitialized<ScrollView>([](ScrollView* s) { return s->init(); });
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(Size size, Node* container) {
    if (!Layer::init()) return false;
    if (!container) {
        container = Layer::create();
        container->setContentSize(Size::ZERO);
    }
    setContainer(container);
    setViewSize(size);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) Node::removeChild(container_, true);
    container_ = container;
    // With the anchor at the bottom left, the position is that corner, which the offset arithmetic
    // below relies on.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2(0, 0));
    Node::addChild(container_, 0, INVALID_TAG);
}

void ScrollView::addChild(Node* child, int z, int tag) {
    // The container itself must go to Node, or it would be added to itself.
    if (!container_ || child == container_) Node::addChild(child, z, tag);
    else container_->addChild(child, z, tag);
}

void ScrollView::addChild(Node* child, int z, const std::string& name) {
    if (!container_ || child == container_) Node::addChild(child, z, name);
    else container_->addChild(child, z, name);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Goes to Node because this class's own setContentSize resizes the container, not the view.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) {
        container_->setContentSize(size);
        setContentOffset(getContentOffset());  // back inside the new ends
    }
}

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled) dragging_ = touchMoved_ = false;
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    Size c = container_->getContentSize();
    // A view 200 wide over content 500 wide at scale 1 gives -300: at that offset the right edges
    // meet. Content 150 wide gives 50.
    return Vec2(viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY());
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // clamp needs its lower bound first, and lo exceeds hi when the content is smaller than the
    // view, as with 50 and 0; the range is then 0 to 50.
    offset.x = std::clamp(offset.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
    offset.y = std::clamp(offset.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
    // Set after the clamp, so the locked axis keeps the container's present position even when
    // that is outside the range.
    if (direction_ == Direction::VERTICAL) offset.x = container_->getPositionX();
    if (direction_ == Direction::HORIZONTAL) offset.y = container_->getPositionY();
    if (animated) {
        // An earlier move still running would pull against the new one. The delegate hears of an
        // animated scroll once, at its end.
        container_->stopAllActions();
        container_->runAction(Sequence::create(MoveTo::create(kScrollDuration, offset),
                                               CallFunc::create([this] { didScroll(); }), nullptr));
        return;
    }
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

Rect ScrollView::viewRect() const {
    return getNodeToWorldTransform().applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node) return false;
    Rect box = node->getNodeToWorldTransform().applyRect(
        Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
    return viewRect().intersectsRect(box);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !container_) return false;
    // A view under a hidden ancestor is not drawn and must not take the touch.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    if (!viewRect().containsPoint(touch->getLocation())) return false;
    touchStart_ = touchPoint_ = convertTouchToNodeSpace(touch);
    dragging_ = true;
    touchMoved_ = false;
    container_->stopAllActions();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_ || direction_ == Direction::NONE) return;
    Vec2 now = convertTouchToNodeSpace(touch);
    // Checked only until the first crossing; after that even small moves scroll. touchPoint_ still
    // holds the start then, so going from 100 to 108 scrolls by the full 8.
    if (!touchMoved_ && now.distance(touchStart_) < kMoveThreshold) return;
    touchMoved_ = true;
    Vec2 delta = now - touchPoint_;
    touchPoint_ = now;
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    setContentOffset(getContentOffset() + delta);
}

// touchMoved_ is left alone, so after the touch it still tells a drag from a tap.
void ScrollView::onTouchEnded(Touch*, Event*) { dragging_ = false; }

void ScrollView::onTouchCancelled(Touch*, Event*) { dragging_ = false; }

void ScrollView::visit(RenderContext& ctx, const AffineTransform& parentTransform, GLubyte parentOpacity,
                       const Color3B& parentColor) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(ctx, parentTransform, parentOpacity, parentColor);
        return;
    }
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    cairo_save(ctx.cr);
    ctx.apply(world);
    cairo_rectangle(ctx.cr, 0, 0, viewSize_.width, viewSize_.height);
    cairo_clip(ctx.cr);
    // Saved and put back so that whatever is drawn after this view sees the flag as it was.
    const bool onlyFrameClip = ctx.onlyFrameClip;
    ctx.onlyFrameClip = false;  // the view's own clip holds for what it shows
    Layer::visit(ctx, parentTransform, parentOpacity, parentColor);
    ctx.onlyFrameClip = onlyFrameClip;
    cairo_restore(ctx.cr);
}

// Both values change the clip in visit, so they are part of the state stamped here.
void ScrollView::stampDrawState(RenderStamp& stamp) {
    stamp.add(viewSize_);
    stamp.add(clipping_);
}

}  // namespace cocos2d::extension
