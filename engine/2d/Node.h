#pragma once
// The scene graph's node: children ordered by z-order and arrival, found by
// tag or name; a transform from position, anchor, scale and rotation; opacity,
// colour, visibility and content size; the timers and actions it runs while
// it is in the running scene; and the drawing pass.
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Macros.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/2d/RenderContext.h"
#include "engine/2d/RenderStamp.h"

namespace cocos2d {

class Action;
class Scene;
class Touch;
class EventDispatcher;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    CREATE_FUNC(Node)
    virtual bool init() { return true; }
    ~Node() override;

    // ---- children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    long getChildrenCount() const { return static_cast<long>(children_.size()); }
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // ---- geometry ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setScale(float scale);
    virtual void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the bottom-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    void ignoreAnchorPointForPosition(bool ignore) { setIgnoreAnchorPointForPosition(ignore); }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // ---- look ----
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(GLubyte opacity) { opacity_ = opacity; }
    GLubyte getOpacity() const { return opacity_; }
    GLubyte getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- life in the running scene ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops everything the node runs: actions, timers, touch listeners and
    // notification observers, for its children too.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    Scene* getScene() const;
    EventDispatcher* getEventDispatcher() const;

    // ---- timers ----
    virtual void update(float /*delta*/) {}
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::function<void(float)>& callback, const std::string& key) {
        schedule(callback, 0, key);
    }
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Member functions as selectors: `schedule(&MainScene::timerCallBack, 1.0f)`.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned int repeat = kRepeatForever,
                  float delay = 0) {
        schedule(bindSelector(selector), interval, repeat, delay, selectorKey(selector));
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleOnce(bindSelector(selector), delay, selectorKey(selector));
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }
    // Holds timers and actions (and starts them again).
    virtual void pause();
    virtual void resume();

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    long getNumberOfRunningActions() const;

    // ---- drawing ----
    virtual void visit(RenderContext& context, const AffineTransform& parentTransform, GLubyte parentOpacity,
                       const Color3B& parentColor);
    // The plain node paints nothing.
    virtual void draw(RenderContext& context, const AffineTransform& /*transform*/);
    // Folds what visiting this node would draw into `stamp`: its own fields,
    // its children's, then what its drawing reads besides (stampDrawState).
    void stampTree(RenderStamp& stamp);
    // What draw() (or an overridden visit()) reads beyond the node's own fields.
    virtual void stampDrawState(RenderStamp& /*stamp*/) {}
    // Frames drawn in part: folds this node's own look as drawn at `world`
    // (where its paints fall on the frame's pixels, and what they paint) in
    // place of its transform and stampDrawState, for a node drawn at whole
    // pixels, which a move of less than a pixel leaves as it was drawn.
    // False: it cannot say, and those are stamped.
    virtual bool stampPlacedLook(RenderStamp& /*stamp*/, const RenderContext& /*context*/,
                                 const AffineTransform& /*world*/) {
        return false;
    }

    // ---- frames drawn in part (the director's) ----
    // Visits `child` as its parent's visit does, recording the box of the
    // frame's pixels its subtree paints; in a frame drawn in part, an
    // unchanged subtree that painted wholly outside the part is passed over.
    static void visitChild(Node* child, RenderContext& context, const AffineTransform& parentTransform,
                           GLubyte parentOpacity, const Color3B& parentColor);
    // Folds this subtree into the frame's stamp (as stampTree does) and marks
    // what changed since the last walk: each changed node whose ancestors did
    // not change is listed in `changed`, and every node in or above a change
    // is marked with `tick`. True when something in the subtree changed.
    // `context` maps to the frame's pixels; `parentTransform` is the parent's
    // world transform, as a visit computes it.
    bool walkFrame(RenderStamp& stamp, std::uint64_t tick, std::vector<Node*>& changed, bool& anywhere,
                   const RenderContext& context, const AffineTransform& parentTransform, bool underChange = false,
                   bool insideOwnDrawing = false);
    // The pixels this subtree paints as it stands now, without drawing it.
    void measureTree(const RenderContext& context, const AffineTransform& parentTransform, PaintBox& out) const;
    // The pixels the subtree painted in the last frame drawn, if known.
    const PaintBox* drawnBox() const { return boxKnown_ ? &drawnBox_ : nullptr; }
    // Its place in the drawing order of whole frame `frame`, or 0 when it was not drawn in it.
    std::uint64_t drawOrderIn(std::uint64_t frame) const { return orderFrame_ == frame ? drawOrder_ : 0; }
    // The last tick that changed it or what it stands under.
    std::uint64_t lastChangedTick() const { return changedTick_; }
    // Where draw() paints, for a node class that paints: false when it may
    // paint anywhere.
    virtual bool paintExtent(const RenderContext& /*context*/, const AffineTransform& /*world*/,
                             PaintBox& /*out*/) const {
        return false;
    }
    // A node that paints many small things apart (a particle system's): the
    // boxes they painted in the last frame drawn and paint in now, one by
    // one, into `out`; false when it has none of its own to give.
    virtual bool changedPieces(const RenderContext& /*context*/, const AffineTransform& /*parentTransform*/,
                               PaintBoxes& /*out*/) const {
        return false;
    }
    // A node that draws its children its own way (through groups it keeps):
    // a change under it draws the whole frame.
    virtual bool drawsChildrenItself() const { return false; }

    // ---- description (the node-tree outline) ----
    virtual const char* getClassName() const { return "Node"; }
    virtual std::string getOutlineText() const { return {}; }
    // A finger acts on the node (an enabled menu item, a widget taking touches).
    virtual bool isOutlineTouchable() const { return false; }
    // Where the node lets its children show, in world space, when it cuts
    // them off (a scroll view's window); false when it does not.
    virtual bool getOutlineClip(Rect& /*world*/) const { return false; }

protected:
    Node();
    void setParent(Node* parent) { parent_ = parent; }
    void markTransformDirty() { transformDirty_ = true; }
    // Opacity and colour as drawn in this frame (set by visit).
    GLubyte displayedOpacity_ = 255;
    Color3B displayedColor_;

    static constexpr unsigned int kRepeatForever = UINT_MAX - 1;

private:
    template <class T>
    std::function<void(float)> bindSelector(void (T::*selector)(float)) {
        T* self = static_cast<T*>(this);
        return [self, selector](float dt) { (self->*selector)(dt); };
    }
    template <class S>
    static std::string selectorKey(S selector) {
        std::string key("selector:");
        char bytes[sizeof selector];
        std::memcpy(bytes, &selector, sizeof selector);
        key.append(bytes, sizeof selector);
        return key;
    }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool reorderDirty_ = false;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;

    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    // Frames drawn in part: the last walk's stamp of the node's own look, the
    // tick of the last change in or under it, and the box its subtree painted.
    enum class DrawKind : unsigned char { Unknown, Nothing, Paints };
    std::uint64_t ownStamp_ = 0;
    std::uint64_t changedTick_ = 0;
    PaintBox drawnBox_;
    bool walked_ = false;
    bool boxKnown_ = false;
    std::uint64_t drawOrder_ = 0, orderFrame_ = 0;
    DrawKind drawKind_ = DrawKind::Unknown;

    bool visible_ = true;
    GLubyte opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
};

}  // namespace cocos2d
