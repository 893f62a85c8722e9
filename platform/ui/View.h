#pragma once
// The retained view tree: geometry, subviews in z-order, appearance through
// the layer, gesture recognisers, the layout and display passes, hit testing
// and point conversion. Views live in shared_ptrs; the superview is weak.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {

class ViewController;
class Window;

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right,
                         TopLeft, TopRight, BottomLeft, BottomRight };

enum AutoresizingMask : unsigned {
    ViewAutoresizingNone = 0,
    ViewAutoresizingFlexibleLeftMargin = 1,
    ViewAutoresizingFlexibleWidth = 2,
    ViewAutoresizingFlexibleRightMargin = 4,
    ViewAutoresizingFlexibleTopMargin = 8,
    ViewAutoresizingFlexibleHeight = 16,
    ViewAutoresizingFlexibleBottomMargin = 32,
};

class View : public Responder, public LayerDelegate {
public:
    View();
    explicit View(const Rect& frame);
    // A view whose layer is of another kind (gradient, shape...).
    View(const Rect& frame, std::shared_ptr<Layer> layer);
    ~View() override;
    // The name the outline, the driver and the class registry use.
    virtual const char* className() const { return "View"; }

    // ---- geometry ----
    Rect frame() const { return layer_->frame(); }
    virtual void setFrame(const Rect& f);
    Rect bounds() const { return layer_->bounds(); }
    virtual void setBounds(const Rect& b);
    Point center() const { return layer_->position(); }
    void setCenter(Point c) { layer_->setPosition(c); }
    AffineTransform transform() const { return layer_->affineTransform(); }
    void setTransform(const AffineTransform& t) { layer_->setAffineTransform(t); }
    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // ---- the tree ----
    std::shared_ptr<View> superview() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelowSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAboveSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void exchangeSubviewAtIndexWithSubviewAtIndex(std::size_t a, std::size_t b);
    void removeFromSuperview();
    void removeAllSubviews();
    bool isDescendantOfView(const View* view) const;
    // This view or the first descendant (depth first) with the tag.
    std::shared_ptr<View> viewWithTag(long tag);
    std::shared_ptr<Window> window() const;
    Window* windowPointer() const;
    View* superviewPointer() const { return superview_; }
    std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }

    // ---- appearance ----
    bool isHidden() const { return layer_->isHidden(); }
    virtual void setHidden(bool h);
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double a) { layer_->setOpacity(a); }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<Color> c);
    Color tintColor() const;  // inherited from the superview when not set
    void setTintColor(std::optional<Color> c);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool c) { layer_->setMasksToBounds(c); }
    ContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(ContentMode m);
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }
    bool isUserInteractionEnabled() const { return userInteraction_; }
    void setUserInteractionEnabled(bool e) { userInteraction_ = e; }
    bool isMultipleTouchEnabled() const { return multipleTouch_; }
    void setMultipleTouchEnabled(bool e) { multipleTouch_ = e; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool e) { exclusiveTouch_ = e; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned m) { autoresizingMask_ = m; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }

    // ---- accessibility ----
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string l) { accessibilityLabel_ = std::move(l); }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string i) { accessibilityIdentifier_ = std::move(i); }
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setIsAccessibilityElement(bool e) { accessibilityElement_ = e; }

    // ---- values attached by key ----
    // What an extension of a view class keeps per view (a badge id, a length
    // limit). An empty value removes the key.
    void setAssociatedValue(const std::string& key, std::any value);
    const std::any* associatedValue(const std::string& key) const;
    // The value under `key` when it is a T, else nothing.
    template <class T>
    const T* associatedValueOf(const std::string& key) const {
        const std::any* a = associatedValue(key);
        return a ? std::any_cast<T>(a) : nullptr;
    }

    // ---- gestures ----
    const std::vector<GestureRecognizerPtr>& gestureRecognizers() const { return recognizers_; }
    void addGestureRecognizer(const GestureRecognizerPtr& g);
    void removeGestureRecognizer(const GestureRecognizerPtr& g);

    // ---- layout ----
    virtual void layoutSubviews();
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    virtual Size intrinsicContentSize() const { return {-1, -1}; }
    // Runs before layoutSubviews in every layout of this view (the seam for
    // constraint solving).
    void setLayoutHook(std::function<void(View&)> hook) { layoutHook_ = std::move(hook); }
    static void setGlobalLayoutHook(std::function<void(View&)> hook);

    // ---- drawing ----
    // Override to draw; the drawing is recorded when the display pass finds the
    // view marked by setNeedsDisplay, and replayed at any scale.
    virtual void drawRect(GraphicsContext& ctx, const Rect& rect);
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect&) { setNeedsDisplay(); }
    bool drawLayerInContext(Layer& layer, GraphicsContext& ctx) override;
    // A picture of the view (and its subviews) at the screen scale.
    ImagePtr snapshotImage(double scale = 0);

    // ---- hit testing and conversion ----
    virtual std::shared_ptr<View> hitTestWithEvent(Point p, const Event* event);
    virtual bool pointInsideWithEvent(Point p, const Event* event) const;
    Point convertPointToView(Point p, const View* view) const;
    Point convertPointFromView(Point p, const View* view) const;
    Rect convertRectToView(const Rect& r, const View* view) const;
    Rect convertRectFromView(const Rect& r, const View* view) const;

    // ---- responders ----
    std::shared_ptr<Responder> nextResponder() const override;
    // Resigns the first responder inside this view; `force` overrides refusals.
    bool endEditing(bool force);
    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }
    void setViewController(const std::shared_ptr<ViewController>& vc) { controller_ = vc; }

    // ---- hooks of the tree ----
    virtual void willMoveToSuperview(View*) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window*) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View*) {}
    virtual void willRemoveSubview(View*) {}

    // ---- animation blocks ----
    static void animateWithDurationAnimations(double duration, const ViewAnimation::Block& animations) {
        ViewAnimation::animate(duration, 0, 0, animations, nullptr);
    }
    static void animateWithDurationAnimationsCompletion(double duration, const ViewAnimation::Block& animations,
                                                        ViewAnimation::Completion completion) {
        ViewAnimation::animate(duration, 0, 0, animations, std::move(completion));
    }
    static void animateWithDurationDelayOptionsAnimationsCompletion(double duration, double delay, unsigned options,
                                                                    const ViewAnimation::Block& animations,
                                                                    ViewAnimation::Completion completion) {
        ViewAnimation::animate(duration, delay, options, animations, std::move(completion));
    }

    // ---- the passes (run by the display loop on every turn) ----
    void layoutSubtreeIfNeeded();
    void displaySubtreeIfNeeded();
    // Whether any view anywhere waits for layout or display.
    static bool anyPassPending();
    static void clearPassPending();

    // Outline fields: the text this view shows and its state words.
    virtual std::string outlineText() const { return {}; }
    virtual std::string outlineState() const;

protected:
    // Subclasses that show text or images redraw when these change.
    void markSubtreeDirty(bool layout, bool display);
    virtual void didChangeBoundsSize(Size oldSize);

private:
    void init();
    void moveToWindow(Window* from, Window* to);
    void attachSubview(const std::shared_ptr<View>& view, std::size_t index);
    void autoresize(Size oldSize, Size newSize);
    std::size_t layerIndexForSubviewIndex(std::size_t index) const;

    std::shared_ptr<Layer> layer_;
    // Raw: views add subviews in their constructors, before any shared_ptr
    // owns them; a view clears its subviews' link when it goes away.
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<ViewController> controller_;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    long tag_ = 0;
    bool opaque_ = true;
    bool userInteraction_ = true;
    bool multipleTouch_ = false;
    bool exclusiveTouch_ = false;
    bool autoresizesSubviews_ = true;
    unsigned autoresizingMask_ = ViewAutoresizingNone;
    std::string accessibilityLabel_, accessibilityIdentifier_;
    bool accessibilityElement_ = false;
    std::vector<GestureRecognizerPtr> recognizers_;
    std::vector<std::pair<std::string, std::any>> associated_;
    std::function<void(View&)> layoutHook_;
    bool needsLayout_ = true;
    bool descendantNeedsLayout_ = false;
    bool descendantNeedsDisplay_ = true;
    bool drawsNothing_ = false;  // drawRect is the default one
    bool inLayout_ = false;
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace platform
