/*
 * Keeps a tree of views in step with a parallel tree of layers. Geometry lives in the layer; a
 * change of size marks the view for layout and display and resizes its subviews. Adding and
 * reordering subviews end in attachSubview, which updates both trees and runs the move hooks.
 * Marking raises flags from a view up through its ancestors, and the layout and display passes
 * follow those flags down, skipping unmarked branches. Points and rectangles are converted between
 * views through the coordinates of the topmost ancestor.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/ui/DisplayLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
// One flag shared by all views. It starts true so that the first check finds work, and stays set
// until clearPassPending is called.
bool& passPending() {
    static bool p = true;
    return p;
}
std::function<void(View&)>& globalLayoutHook() {
    static std::function<void(View&)> hook;
    return hook;
}

// Maps a point of `v` into its superview.
AffineTransform toSuperview(const View& v) {
    const Layer& l = *v.layer();
    Rect b = l.bounds();
    Point a = l.anchorPoint();
    // Moves the anchor point to the origin, transforms around it, then moves it to the layer's
    // position. With bounds (0, 20, 100, 50), anchor (0.5, 0.5), no transform and position (60,
    // 40), the point (0, 20) becomes (-50, -25) and then (10, 15). Subtracting the bounds origin
    // lets a changed origin scroll the content.
    return AffineTransform::translation(-b.x() - a.x * b.width(), -b.y() - a.y * b.height())
        .concat(l.affineTransform())
        .concat(AffineTransform::translation(l.position().x, l.position().y));
}

// Composes the steps from `v` outwards, innermost first. The topmost view's own step is included,
// so the result lies in the space around that view; a null `v` gives the identity.
AffineTransform toRoot(const View* v) {
    AffineTransform t;
    for (; v; v = v->superviewPointer()) t = t.concat(toSuperview(*v));
    return t;
}
}  // namespace

View::View() : layer_(std::make_shared<Layer>()) { init(); }
View::View(const Rect& frame) : layer_(std::make_shared<Layer>()) {
    init();
    layer_->setFrame(frame);
}
View::View(const Rect& frame, std::shared_ptr<Layer> layer) : layer_(layer ? std::move(layer) : std::make_shared<Layer>()) {
    init();
    layer_->setFrame(frame);
}

void View::init() {
    // The layer gets a raw `this` and, being shared, can outlive the view, so the destructor has
    // to take the delegate back.
    layer_->setDelegate(this);
    DisplayLoop::install();
    passPending() = true;
}

View::~View() {
    layer_->setDelegate(nullptr);
    // Subviews held elsewhere survive this view, and their raw link would dangle if it stayed.
    for (auto& s : subviews_) s->superview_ = nullptr;
}

void View::setGlobalLayoutHook(std::function<void(View&)> hook) { globalLayoutHook() = std::move(hook); }
bool View::anyPassPending() { return passPending(); }
void View::clearPassPending() { passPending() = false; }

// ---- geometry ----

void View::setFrame(const Rect& f) {
    Size old = bounds().size;
    layer_->setFrame(f);
    // Compares bounds, not frames, since the two sizes can differ under a transform. Moving a view
    // without resizing it marks nothing.
    if (bounds().size != old) didChangeBoundsSize(old);
}

void View::setBounds(const Rect& b) {
    Size old = bounds().size;
    layer_->setBounds(b);
    if (b.size != old) didChangeBoundsSize(old);
}

void View::didChangeBoundsSize(Size oldSize) {
    setNeedsLayout();
    // Drawn content is redrawn at the new size (it is recorded within the bounds).
    setNeedsDisplay();
    if (autoresizesSubviews_) autoresize(oldSize, bounds().size);
}

void View::autoresize(Size oldSize, Size newSize) {
    double dw = newSize.width - oldSize.width, dh = newSize.height - oldSize.height;
    for (auto& s : subviews_) {
        unsigned m = s->autoresizingMask_;
        if (m == ViewAutoresizingNone) continue;
        Rect f = s->frame();
        // Shares the change equally among the flexible parts of one axis. If the superview grows
        // from 100 to 130 and a subview at 10, 40 wide, has a flexible left margin and width, each
        // gets 15: it ends at 25, 55 wide, and the right margin stays 50. The trailing margin only
        // counts as a share, and with no flexible part the axis is left alone.
        auto spread = [](double delta, bool lead, bool size, bool trail, double& pos, double& len) {
            int n = int(lead) + int(size) + int(trail);
            if (n == 0) return;
            double part = delta / n;
            if (lead) pos += part;
            if (size) len += part;
        };
        double x = f.x(), w = f.width(), y = f.y(), h = f.height();
        spread(dw, m & ViewAutoresizingFlexibleLeftMargin, m & ViewAutoresizingFlexibleWidth,
               m & ViewAutoresizingFlexibleRightMargin, x, w);
        spread(dh, m & ViewAutoresizingFlexibleTopMargin, m & ViewAutoresizingFlexibleHeight,
               m & ViewAutoresizingFlexibleBottomMargin, y, h);
        s->setFrame({x, y, std::max(0.0, w), std::max(0.0, h)});
    }
}

// ---- the tree ----

std::size_t View::layerIndexForSubviewIndex(std::size_t index) const {
    // Subview layers keep the subviews' order among any other sublayers.
    const auto& subs = layer_->sublayers();
    // Finds the layer of the subview now at `index`, so this must run before the new view enters
    // subviews_. With sublayers [background, A, B] and subviews [A, B], index 1 gives 2; an index
    // past the last subview gives the end.
    if (index < subviews_.size()) {
        auto it = std::find(subs.begin(), subs.end(), subviews_[index]->layer_);
        if (it != subs.end()) return static_cast<std::size_t>(it - subs.begin());
    }
    return subs.size();
}

// Refuses null, this view itself and its ancestors, which would close a loop in the tree. A view
// that is already a subview here only changes place, without hooks or a new layout. Otherwise the
// will hooks run while the old links still stand, both trees are changed, and the did hooks run
// last, with the new links in place.
void View::attachSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    View* oldSuper = view->superview_;
    Window* oldWindow = view->windowPointer();
    Window* newWindow = windowPointer();
    if (oldSuper == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t at = static_cast<std::size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Erasing shifts the later places down by one: moving A in [A, B, C] to index 3 becomes
        // index 2 and gives [B, C, A].
        if (at < index) --index;
        index = std::min(index, subviews_.size());
        layer_->insertSublayerAtIndex(view->layer_, layerIndexForSubviewIndex(index));
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
        return;
    }
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->moveToWindow(oldWindow, newWindow);
    if (oldSuper) {
        oldSuper->willRemoveSubview(view.get());
        std::erase(oldSuper->subviews_, view);
        view->layer_->removeFromSuperlayer();
    }
    index = std::min(index, subviews_.size());
    layer_->insertSublayerAtIndex(view->layer_, layerIndexForSubviewIndex(index));
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = this;
    view->needsLayout_ = true;
    // Needs superview_ set first, so that the marks climb into the new ancestors and the next
    // passes reach this view.
    view->markSubtreeDirty(true, true);
    setNeedsLayout();
    if (oldWindow != newWindow) {
        std::function<void(View&)> did = [&](View& v) {
            v.didMoveToWindow();
            if (auto vc = v.viewController()) vc->rootViewDidMoveToWindow(newWindow);
            for (auto& s : std::vector<std::shared_ptr<View>>(v.subviews_)) did(*s);
        };
        did(*view);
    }
    view->didMoveToSuperview();
    didAddSubview(view.get());
}

void View::moveToWindow(Window* from, Window* to) {
    (void)from;
    std::function<void(View&)> will = [&](View& v) {
        v.willMoveToWindow(to);
        if (auto vc = v.viewController()) vc->rootViewWillMoveToWindow(to);
        // The copy keeps the children alive and the loop valid if a hook adds or removes subviews.
        for (auto& s : std::vector<std::shared_ptr<View>>(v.subviews_)) will(*s);
    };
    will(*this);
    // A move straight from one window to another does not take this branch and leaves the first
    // responder alone.
    if (!to) {
        // A view leaving the window gives up being first responder.
        if (auto f = Responder::currentFirstResponder()) {
            if (auto fv = std::dynamic_pointer_cast<View>(f); fv && (fv.get() == this || fv->isDescendantOfView(this)))
                fv->forceResignFirstResponder();
        }
    }
}

void View::addSubview(const std::shared_ptr<View>& view) { attachSubview(view, subviews_.size()); }

void View::insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index) { attachSubview(view, index); }

void View::insertSubviewBelowSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    attachSubview(view, it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()));
}

void View::insertSubviewAboveSubview(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    attachSubview(view, it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) attachSubview(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) attachSubview(view, 0);
}

void View::exchangeSubviewAtIndexWithSubviewAtIndex(std::size_t a, std::size_t b) {
    if (a >= subviews_.size() || b >= subviews_.size() || a == b) return;
    auto va = subviews_[a], vb = subviews_[b];
    if (a > b) std::swap(a, b), std::swap(va, vb);
    attachSubview(vb, a);
    attachSubview(va, b);
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    // The superview's entry may be the last owner of this view, so this reference keeps it alive
    // until the final hook has run.
    auto self = std::static_pointer_cast<View>(shared_from_this());
    auto keepParent = parent->weak_from_this().lock();
    Window* oldWindow = windowPointer();
    willMoveToSuperview(nullptr);
    if (oldWindow) moveToWindow(oldWindow, nullptr);
    parent->willRemoveSubview(this);
    std::erase(parent->subviews_, self);
    layer_->removeFromSuperlayer();
    superview_ = nullptr;
    parent->setNeedsLayout();
    if (oldWindow) {
        std::function<void(View&)> did = [&](View& v) {
            v.didMoveToWindow();
            if (auto vc = v.viewController()) vc->rootViewDidMoveToWindow(nullptr);
            for (auto& s : std::vector<std::shared_ptr<View>>(v.subviews_)) did(*s);
        };
        did(*this);
    }
    didMoveToSuperview();
}

void View::removeAllSubviews() {
    auto copy = subviews_;
    for (auto& s : copy) s->removeFromSuperview();
}

bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

std::shared_ptr<View> View::superview() const {
    if (!superview_) return nullptr;
    return std::static_pointer_cast<View>(superview_->weak_from_this().lock());
}

Window* View::windowPointer() const {
    for (const View* v = this; v; v = v->superview_)
        if (auto* w = dynamic_cast<const Window*>(v)) return const_cast<Window*>(w);
    return nullptr;
}

std::shared_ptr<View> View::viewWithTag(long tag) {
    // Tags start at 0, so a search for 0 stops at the first view that was given no tag.
    if (tag_ == tag) return sharedView();
    for (auto& s : subviews_)
        if (auto f = s->viewWithTag(tag)) return f;
    return nullptr;
}

std::shared_ptr<Window> View::window() const {
    Window* w = windowPointer();
    if (!w) return nullptr;
    return std::static_pointer_cast<Window>(w->weak_from_this().lock());
}

// ---- appearance ----

void View::setHidden(bool h) {
    if (h == isHidden()) return;
    layer_->setHidden(h);
    if (h) {
        if (auto f = Responder::currentFirstResponder()) {
            if (auto fv = std::dynamic_pointer_cast<View>(f); fv && fv->isDescendantOfView(this)) fv->resignFirstResponder();
        }
    }
}

void View::setBackgroundColor(std::optional<Color> c) {
    backgroundColor_ = c;
    layer_->setBackgroundColor(c ? *c : Color::clear());
}

Color View::tintColor() const {
    for (const View* v = this; v; v = v->superview_)
        if (v->tintColor_) return *v->tintColor_;
    return Color::systemBlue();
}

void View::setTintColor(std::optional<Color> c) {
    tintColor_ = c;
    markSubtreeDirty(false, true);
    // Descendants without a tint of their own inherit this one, so the whole subtree is redrawn,
    // including those that have their own.
    std::function<void(View&)> redraw = [&](View& v) {
        v.setNeedsDisplay();
        for (auto& s : v.subviews_) redraw(*s);
    };
    redraw(*this);
}

void View::setAssociatedValue(const std::string& key, std::any value) {
    auto it = std::find_if(associated_.begin(), associated_.end(), [&](const auto& e) { return e.first == key; });
    if (!value.has_value()) {
        if (it != associated_.end()) associated_.erase(it);
    } else if (it != associated_.end()) {
        it->second = std::move(value);
    } else {
        associated_.emplace_back(key, std::move(value));
    }
}

// The result points into the list, so use it before setAssociatedValue next adds, replaces or
// removes a value.
const std::any* View::associatedValue(const std::string& key) const {
    for (const auto& e : associated_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void View::setContentMode(ContentMode m) {
    contentMode_ = m;
    // Indexed by the value of ContentMode, so the entries must follow the order of that enum:
    // Center is 4 and takes the fifth entry. Redraw shares Resize with ScaleToFill.
    static const ContentsGravity map[] = {
        ContentsGravity::Resize,   ContentsGravity::ResizeAspect, ContentsGravity::ResizeAspectFill,
        ContentsGravity::Resize,   ContentsGravity::Center,       ContentsGravity::Top,
        ContentsGravity::Bottom,   ContentsGravity::Left,         ContentsGravity::Right,
        ContentsGravity::TopLeft,  ContentsGravity::TopRight,     ContentsGravity::BottomLeft,
        ContentsGravity::BottomRight};
    layer_->setContentsGravity(map[static_cast<int>(m)]);
    setNeedsDisplay();
}

std::string View::outlineState() const { return {}; }

// ---- gestures ----

void View::addGestureRecognizer(const GestureRecognizerPtr& g) {
    if (!g || std::find(recognizers_.begin(), recognizers_.end(), g) != recognizers_.end()) return;
    // A recogniser serves one view at a time. The old view must let go first, because its removal
    // clears the recogniser's view and would undo the attachment below.
    if (auto old = g->view()) old->removeGestureRecognizer(g);
    recognizers_.push_back(g);
    g->attachToView(std::static_pointer_cast<View>(weak_from_this().lock()));
}

void View::removeGestureRecognizer(const GestureRecognizerPtr& g) {
    std::erase(recognizers_, g);
    if (g) g->attachToView(nullptr);
}

// ---- layout ----

void View::layoutSubviews() {}

void View::markSubtreeDirty(bool layout, bool display) {
    passPending() = true;
    for (View* v = this; v; v = v->superview_) {
        bool done = (!layout || v->descendantNeedsLayout_) && (!display || v->descendantNeedsDisplay_);
        if (layout) v->descendantNeedsLayout_ = true;
        if (display) v->descendantNeedsDisplay_ = true;
        // An ancestor that already has the flags is taken to have passed them upwards, so the
        // climb stops. This view's own flags don't count: a new view starts with
        // descendantNeedsDisplay_ set, and stopping there would leave the superview it just joined
        // unmarked.
        if (done && v != this) break;
    }
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    markSubtreeDirty(true, false);
}

void View::layoutIfNeeded() { layoutSubtreeIfNeeded(); }

// Works from the top down, so frames set by layoutSubviews are in place before the subviews lay
// themselves out in the same call.
void View::layoutSubtreeIfNeeded() {
    if (!needsLayout_ && !descendantNeedsLayout_) return;
    auto keep = weak_from_this().lock();
    if (needsLayout_ && !inLayout_) {
        // Cleared before the hooks run, so a setNeedsLayout made inside them is kept for the next
        // pass. inLayout_ stops a layoutIfNeeded called from layoutSubviews from entering this
        // block again; that call goes straight on to the subviews.
        needsLayout_ = false;
        inLayout_ = true;
        auto vc = viewController();
        if (vc) vc->viewWillLayoutSubviews();
        if (globalLayoutHook()) globalLayoutHook()(*this);
        if (layoutHook_) layoutHook_(*this);
        layoutSubviews();
        if (vc) vc->viewDidLayoutSubviews();
        inLayout_ = false;
    }
    // Cleared before the subviews are visited, so that one asking for layout during its turn can
    // mark this view again.
    descendantNeedsLayout_ = false;
    for (auto& s : std::vector<std::shared_ptr<View>>(subviews_)) s->layoutSubtreeIfNeeded();
}

void View::displaySubtreeIfNeeded() {
    if (!descendantNeedsDisplay_) return;
    descendantNeedsDisplay_ = false;
    layer_->displayIfNeeded();
    for (auto& s : subviews_) s->displaySubtreeIfNeeded();
}

Size View::sizeThatFits(Size) const { return bounds().size; }

void View::sizeToFit() {
    Size s = sizeThatFits(bounds().size);
    Rect f = frame();
    setFrame({f.origin, s});
}

// ---- drawing ----

void View::drawRect(GraphicsContext&, const Rect&) { drawsNothing_ = true; }

void View::setNeedsDisplay() {
    layer_->setNeedsDisplay();
    markSubtreeDirty(false, true);
}

bool View::drawLayerInContext(Layer&, GraphicsContext& ctx) {
    // The default drawRect sets this flag and nothing resets it, so such a view is not asked to
    // draw again. An override must not call View::drawRect, or its own drawing is reported as
    // none.
    if (drawsNothing_) return false;
    drawRect(ctx, bounds());
    return !drawsNothing_;
}

ImagePtr View::snapshotImage(double scale) { return Renderer::imageOfView(*this, scale); }

// ---- hit testing and conversion ----

std::shared_ptr<View> View::hitTestWithEvent(Point p, const Event* event) {
    if (isHidden() || !userInteraction_ || alpha() < 0.01) return nullptr;
    // A miss here also rules out the subviews, even those that stick out of the bounds. Overriding
    // pointInsideWithEvent changes the area.
    if (!pointInsideWithEvent(p, event)) return nullptr;
    // The last subview is the frontmost, so it is asked first; a point that no subview takes
    // belongs to this view.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        Point q = (*it)->convertPointFromView(p, this);
        if (auto hit = (*it)->hitTestWithEvent(q, event)) return hit;
    }
    return sharedView();
}

bool View::pointInsideWithEvent(Point p, const Event*) const { return bounds().contains(p); }

Point View::convertPointToView(Point p, const View* view) const {
    // Going through the root lets the two views sit in different branches of one tree. A null
    // `view` leaves the point in root coordinates.
    Point root = toRoot(this).apply(p);
    if (!view) return root;
    return toRoot(view).inverted().apply(root);
}

Point View::convertPointFromView(Point p, const View* view) const {
    Point root = view ? toRoot(view).apply(p) : p;
    return toRoot(this).inverted().apply(root);
}

Rect View::convertRectToView(const Rect& r, const View* view) const {
    AffineTransform t = toRoot(this);
    if (view) t = t.concat(toRoot(view).inverted());
    return t.apply(r);
}

Rect View::convertRectFromView(const Rect& r, const View* view) const {
    AffineTransform t = view ? toRoot(view) : AffineTransform{};
    t = t.concat(toRoot(this).inverted());
    return t.apply(r);
}

// ---- responders ----

std::shared_ptr<Responder> View::nextResponder() const {
    // A view with a controller names that controller, not its superview, as the next responder.
    if (auto vc = controller_.lock()) return vc;
    return superview();
}

bool View::endEditing(bool force) {
    auto f = Responder::currentFirstResponder();
    auto fv = std::dynamic_pointer_cast<View>(f);
    // With no first responder inside, editing counts as ended; false can come only from the
    // unforced resign below.
    if (!fv || !fv->isDescendantOfView(this)) return true;
    if (force) {
        fv->forceResignFirstResponder();
        return true;
    }
    return fv->resignFirstResponder();
}

}  // namespace platform
