/*
 * Builds and maintains a tree of reference-counted nodes, in which a parent holds one reference to
 * each child and a child points back without owning. Child lists are sorted lazily: inserting or
 * reordering just sets a flag, and the drawing, stamping and walking passes sort before they loop.
 * Entering a running tree resumes a node's timers and actions, and leaving it pauses them; cleanup
 * or destruction removes them. Drawing runs from parent to child, handing down the world
 * transform, opacity and colour, and can record which pixels each subtree paints. walkFrame uses
 * those records and a stamp of each node's look to mark what changed, so that visitChild can pass
 * over the rest.
 */
#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/RenderContext.h"
#include "engine/2d/Scene.h"
#include "engine/2d/TexturePainter.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Touch.h"

namespace cocos2d {

namespace {
// One counter serves all parents, so arrival numbers are unique and can break ties between
// siblings of equal z.
unsigned long nextArrival = 1;
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node::Node() = default;


Node::~Node() {
    // Children are let go without onExit or cleanup. Clearing parent_ first matters for a child
    // someone else still retains: it lives on and must not point at a destroyed parent.
    for (auto* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Nothing the node registered may call it once it is gone.
    auto* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
}

// ---- children ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG); }

// The forms without a name end in the tag overload, so a subclass overriding that one sees them
// too; the name overload goes straight to insertChild.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        engineLog("addChild: the child is null; nothing added");
        return;
    }
    // A child is not moved between parents: it has to be removed from the old one first.
    if (child->parent_) {
        engineLog("addChild: the child already has a parent; nothing added");
        return;
    }
    if (child == this) {
        engineLog("addChild: a node cannot be its own child");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        engineLog("addChild: the child is null; nothing added");
        return;
    }
    if (child->parent_ || child == this) {
        engineLog("addChild: the child already has a parent; nothing added");
        return;
    }
    // Only the name is set here; the child keeps whatever tag it had.
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // This reference is the parent's own, given back in detachChild or in the destructor.
    child->retain();
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival++;
    child->parent_ = this;
    children_.push_back(child);
    reorderDirty_ = true;
    // Under a running parent the child enters at once, with both calls in a row, since no
    // transition is there to wait for. Otherwise it enters later, with the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Looks at direct children only and returns the first match in list order when tags repeat.
// Searching for INVALID_TAG finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (auto* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // The exit calls and cleanup run while the child is still in the list and still has its
    // parent, so overrides can use getParent and getScene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, timers and actions stay registered, merely paused by onExit, and resume if
    // the child is added to a running parent again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // onExit may have changed the list: find the child again.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A callback has already taken the child out and dropped the parent's reference with it,
        // so a second release must not follow.
        if (it == children_.end()) return;
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<long>(index));
    // Last, because it may destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (auto* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (auto* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a retained copy, because exit callbacks may change children_ or drop siblings. A
    // child that is already gone by its turn is ignored by removeChild.
    auto children = children_;
    for (auto* c : children) c->retain();
    for (auto* c : children) {
        removeChild(c, cleanup);
        c->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so a caller must not touch this node afterwards
    // unless it holds its own.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // A fresh arrival number puts the child after siblings of the same z, even if z did not
    // change: with A and B both at 0, reorderChild(A, 0) draws A over B.
    child->orderOfArrival_ = nextArrival++;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // std::sort is not stable, so the arrival number is what keeps equal z in order. Children with
    // (z, arrival) of (0, 5), (-1, 6), (0, 7) end up as 6, 5, 7.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// ---- geometry ----

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

// Both single-axis setters and the uniform one go through the two-argument setScale, so an
// override of that form sees all of them.
void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    anchorPoint_ = a;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) of 40 x 20 gives (20, 10).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content rectangle; children reaching outside it are not counted.
    return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cache holds only the step to the parent, so moving a parent need not mark its children
    // dirty. A setter that changes an input used below must call markTransformDirty, or the old
    // matrix stays in use.
    if (!transformDirty_) return transform_;
    Vec2 ap = getAnchorPointInPoints();
    double x = position_.x, y = position_.y;
    // Shifting by the unscaled anchor offset cancels the subtraction below at scale 1 without
    // rotation, so the position is the corner. Scaling and rotation still pivot on the anchor.
    if (ignoreAnchor_) x += ap.x, y += ap.y;
    double rad = rotation_ * M_PI / 180.0;
    double cs = 1, sn = 0;
    if (rotation_ != 0) cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    t.a = cs * scaleX_;
    // The minus sign here makes positive angles clockwise with y pointing up: at 90 degrees and
    // scale 1, the local point (1, 0) goes to (0, -1).
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // Places the anchor, not the origin, at the position. For position (100, 50), anchor offset
    // (20, 10) and scale 2 without rotation, tx = 100 - 40 = 60 and ty = 50 - 20 = 30.
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is put on the outside, up to the root. Nothing is cached here, so the cost
    // grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
// The AR forms measure from the anchor instead of the bottom-left corner: with an anchor offset of
// (20, 10), node-space (25, 10) becomes (5, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// ---- look ----

GLubyte Node::getDisplayedOpacity() const {
    double o = opacity_;
    // Stops at the first ancestor that does not cascade, so anything above it has no effect.
    // Computed from the current fields, this works before a visit; it rounds once at the end,
    // while visit truncates at each level: 200 under 200 gives 157 here and 156 there.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255.0;
    return static_cast<GLubyte>(std::lround(o));
}

Color3B Node::getDisplayedColor() const {
    double r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_)
        r = r * p->color_.r / 255.0, g = g * p->color_.g / 255.0, b = b * p->color_.b / 255.0;
    return Color3B(static_cast<GLubyte>(std::lround(r)), static_cast<GLubyte>(std::lround(g)),
                   static_cast<GLubyte>(std::lround(b)));
}

// ---- life ----

void Node::onEnter() {
    // Set before the children enter, so a child added from a callback enters through insertChild;
    // the running_ test below then keeps it from entering twice.
    running_ = true;
    auto children = children_;
    for (auto* c : children) c->retain();
    for (auto* c : children) {
        // A sibling's onEnter may have removed this child since the copy was made; then it must
        // not enter.
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    auto children = children_;
    for (auto* c : children) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto children = children_;
    for (auto* c : children) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // Timers and actions are held, not removed, so onEnter can resume them.
    pause();
    running_ = false;
    auto children = children_;
    for (auto* c : children) c->retain();
    for (auto* c : children) {
        if (c->running_) c->onExit();
        c->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
    // The children are cleaned up too but stay attached.
    auto children = children_;
    for (auto* c : children) c->cleanup();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost node is not a Scene, as in a tree not yet placed in one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- timers ----

void Node::scheduleUpdateWithPriority(int priority) {
    // Registered as paused while the node is not running; the resume in onEnter starts it. The
    // lambda holds a bare this, which is why the destructor must unschedule.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    if (!callback) {
        engineLog("schedule: the callback is empty; nothing scheduled");
        return;
    }
    scheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // The two zeros are interval and repeat: no further calls follow the first, which waits for
    // the delay.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        engineLog("runAction: the action is null; nothing run");
        return nullptr;
    }
    // An action given to a node outside the running scene waits, paused, until onEnter.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
// Passes the action alone, unlike the tag forms, which limit the search to this node.
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
long Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// ---- drawing ----

void Node::visit(RenderContext& context, const AffineTransform& parentTransform, GLubyte parentOpacity,
                 const Color3B& parentColor) {
    // A hidden node hides its whole subtree.
    if (!visible_) return;
    if (context.order) drawOrder_ = ++*context.order, orderFrame_ = context.orderFrame;
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    displayedOpacity_ = static_cast<GLubyte>(opacity_ * parentOpacity / 255);
    displayedColor_ = Color3B(static_cast<GLubyte>(color_.r * parentColor.r / 255),
                              static_cast<GLubyte>(color_.g * parentColor.g / 255),
                              static_cast<GLubyte>(color_.b * parentColor.b / 255));
    // 255 and white are neutral factors, so without cascading the children start afresh instead of
    // inheriting this node's look.
    GLubyte childOpacity = cascadeOpacity_ ? displayedOpacity_ : 255;
    Color3B childColor = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    // Has to come before the loops: the first one stops at the first child with z of 0 or more,
    // which splits the list correctly only when it is sorted. The index then carries on after
    // draw, so negative z lies behind the node and the rest in front.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        visitChild(children_[i], context, world, childOpacity, childColor);
    if (!context.box) {
        draw(context, world);
    } else {
        // The counter and the context fields are set just before draw and read right after it, so
        // they describe this node's own painting, not its children's.
        const std::uint64_t firstSeen = picturesDrawnUnscaled();
        context.drewNothing = false;
        context.paints = 0;
        context.opaque = PaintBox{};
        draw(context, world);
        if (context.covers && context.paints == 1 && context.opaque.any)
            context.covers->push_back(OpaqueCover{this, drawOrder_, int(context.opaque.x0), int(context.opaque.y0),
                                                  int(context.opaque.x1), int(context.opaque.y1)});
        drawKind_ = context.drewNothing ? DrawKind::Nothing : DrawKind::Paints;
        if (drawKind_ == DrawKind::Paints) {
            PaintBox mine;
            // A node that cannot tell where it paints counts as painting anywhere.
            if (!paintExtent(context, world, mine)) mine.unbounded = true;
            context.box->add(mine);
            if (context.redraw && picturesDrawnUnscaled() != firstSeen) context.redraw->add(mine);
        }
    }
    for (; i < children_.size(); ++i) visitChild(children_[i], context, world, childOpacity, childColor);
}

// The flag makes visit record this node as painting nothing and leave out its box, so an override
// that paints must not end by calling this.
void Node::draw(RenderContext& context, const AffineTransform& /*transform*/) { context.drewNothing = true; }

void Node::visitChild(Node* child, RenderContext& context, const AffineTransform& parentTransform,
                      GLubyte parentOpacity, const Color3B& parentColor) {
    if (!context.box) {
        child->visit(context, parentTransform, parentOpacity, parentColor);
        return;
    }
    // Passing over needs a box from an earlier visit, no change marked in this tick, and no
    // overlap with the damaged part.
    if (context.damage && child->boxKnown_ && child->changedTick_ != context.tick &&
        !context.damage->intersects(child->drawnBox_)) {
        // The remembered box still counts towards the parent's, which would otherwise shrink to
        // the children drawn this time.
        context.box->add(child->drawnBox_);
        return;
    }
    PaintBox mine;
    PaintBox* outer = context.box;
    // The subtree records into its own box, so it can be kept per child; the outer one is put back
    // before the result is added to it.
    context.box = &mine;
    child->visit(context, parentTransform, parentOpacity, parentColor);
    context.box = outer;
    if (!child->visible_) mine = PaintBox{};
    else if (child->drawsChildrenItself()) mine.unbounded = true;
    child->drawnBox_ = mine;
    child->boxKnown_ = true;
    outer->add(mine);
}

bool Node::walkFrame(RenderStamp& stamp, std::uint64_t tick, std::vector<Node*>& changed, bool& anywhere,
                     const RenderContext& context, const AffineTransform& parentTransform, bool underChange,
                     bool insideOwnDrawing) {
    // Holds this node's own look apart from the frame's stamp, so a change can be pinned to this
    // node. For a hidden node only the visibility goes in, so changes to its other fields do not
    // count until it shows.
    RenderStamp own;
    own.add(visible_);
    // The world transform, not the one to the parent: a parent whose move drew
    // nothing different leaves its children to tell their own moves.
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    if (visible_) {
        if (!stampPlacedLook(own, context, world)) {
            // What paints nothing itself leaves its children to tell where they went.
            if (drawKind_ != DrawKind::Nothing) own.add(world);
            stampDrawState(own);
        }
        own.add(contentSize_);
        own.add(opacity_);
        own.add(color_);
        own.add(cascadeOpacity_);
        own.add(cascadeColor_);
        sortAllChildren();
        own.add(children_.size());
        for (Node* child : children_) {
            // Child addresses and z-orders belong to the parent's look, so adding, removing or
            // reordering children counts as a change of the parent.
            own.add(static_cast<const void*>(child));
            own.add(child->localZOrder_);
        }
    }
    stamp.add(static_cast<const void*>(this));
    stamp.add(own.value());
    // The first walk always counts as a change, as there is no earlier stamp to compare with.
    const bool mine = !walked_ || own.value() != ownStamp_;
    ownStamp_ = own.value();
    walked_ = true;
    // Only the topmost changed node is listed: if A and its child B both changed, A alone goes in.
    // Inside a node that draws its children itself, the change cannot be placed and anywhere is
    // set instead.
    if (mine && !underChange) {
        if (insideOwnDrawing) anywhere = true;
        else changed.push_back(this);
    }
    bool any = mine || underChange;
    if (visible_) {
        const bool inside = insideOwnDrawing || drawsChildrenItself();
        // Each child is walked even once a change is known, because its stamp and tick must be
        // brought up to date.
        for (Node* child : children_)
            any |= child->walkFrame(stamp, tick, changed, anywhere, context, world, mine || underChange, inside);
    }
    // Unchanged ancestors of a change get the tick too; otherwise visitChild could pass over them
    // and never reach the changed node.
    if (any) changedTick_ = tick;
    return any;
}

void Node::measureTree(const RenderContext& context, const AffineTransform& parentTransform, PaintBox& out) const {
    if (!visible_) return;
    if (drawsChildrenItself()) {
        out.unbounded = true;
        return;
    }
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // Goes by the kind of drawing noted at the last recorded visit, while transforms and extents
    // are taken as they are now.
    for (const Node* child : children_) child->measureTree(context, world, out);
    switch (drawKind_) {
    case DrawKind::Nothing: break;
    case DrawKind::Unknown: out.unbounded = true; break;  // never drawn yet: how it draws is not known
    case DrawKind::Paints: {
        PaintBox mine;
        if (!paintExtent(context, world, mine)) mine.unbounded = true;
        out.add(mine);
        break;
    }
    }
}

void Node::stampTree(RenderStamp& stamp) {
    stamp.add(static_cast<const void*>(this));
    stamp.add(visible_);
    // Nothing under a hidden node is drawn, so changes in there leave the stamp the same.
    if (!visible_) return;
    stamp.add(getNodeToParentTransform());
    stamp.add(contentSize_);
    stamp.add(opacity_);
    stamp.add(color_);
    stamp.add(cascadeOpacity_);
    stamp.add(cascadeColor_);
    // Sorted first so that the children are folded in drawing order and a pending reorder shows in
    // the stamp.
    sortAllChildren();
    stamp.add(children_.size());
    for (Node* child : children_) {
        stamp.add(child->localZOrder_);
        child->stampTree(stamp);
    }
    stampDrawState(stamp);
}

}  // namespace cocos2d
