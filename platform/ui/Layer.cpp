/*
 * Keeps a tree of layers, runs their animations and paints them with Cairo. Setters change the
 * model values at once, and inside an animation block they first report the on-screen value
 * through willChange. Rendering reads presentationState(), which lays the running animations over
 * the model, and then paints this layer and its sublayers. display() records the delegate's
 * drawing once, and later renders replay the recording. A table of end times shared by all layers
 * tells whether any finite animation is still running.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GradientLayer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/detail/LoopSeconds.h"

namespace platform {
namespace {
// Layer animations and external ones draw from this one counter, as both are keyed by id in
// finiteEnds().
std::uint64_t nextAnimationId = 1;
// End times (media seconds) of the finite animations running anywhere.
std::map<std::uint64_t, double>& finiteEnds() {
    static std::map<std::uint64_t, double> ends;
    return ends;
}

using detail::loopSeconds;

// Replaces the context's current path and leaves the new one in place for the caller to fill,
// stroke or clip.
void roundedRect(cairo_t* cr, const Rect& r, double radius) {
    cairo_new_path(cr);
    if (radius <= 0) {
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        return;
    }
    BezierPath::bezierPathWithRoundedRectCornerRadius(r, radius).addTo(cr);
}

// The three resize modes scale the content and the others keep its size. For 200 by 100 content in
// a 100 by 100 box, sx is 0.5 and sy is 1: ResizeAspect gives 100 by 50, set 25 down, while
// ResizeAspectFill gives 200 by 100, starting 50 left of the box.
Rect gravityRect(ContentsGravity g, Size content, const Rect& box) {
    double sx = content.width > 0 ? box.width() / content.width : 1;
    double sy = content.height > 0 ? box.height() / content.height : 1;
    auto centred = [&](double s) {
        Size sz{content.width * s, content.height * s};
        return Rect{box.x() + (box.width() - sz.width) / 2, box.y() + (box.height() - sz.height) / 2, sz.width, sz.height};
    };
    double l = box.x(), t = box.y(), r = box.maxX() - content.width, b = box.maxY() - content.height;
    double cx = box.x() + (box.width() - content.width) / 2, cy = box.y() + (box.height() - content.height) / 2;
    switch (g) {
        case ContentsGravity::Resize: return box;
        case ContentsGravity::ResizeAspect: return centred(std::min(sx, sy));
        case ContentsGravity::ResizeAspectFill: return centred(std::max(sx, sy));
        case ContentsGravity::Center: return {cx, cy, content.width, content.height};
        case ContentsGravity::Top: return {cx, t, content.width, content.height};
        case ContentsGravity::Bottom: return {cx, b, content.width, content.height};
        case ContentsGravity::Left: return {l, cy, content.width, content.height};
        case ContentsGravity::Right: return {r, cy, content.width, content.height};
        case ContentsGravity::TopLeft: return {l, t, content.width, content.height};
        case ContentsGravity::TopRight: return {r, t, content.width, content.height};
        case ContentsGravity::BottomLeft: return {l, b, content.width, content.height};
        case ContentsGravity::BottomRight: return {r, b, content.width, content.height};
    }
    return box;
}
}  // namespace

Rect Layer::contentsFrame() const {
    if (!contents_) return {};
    return gravityRect(gravity_, contents_->size(), bounds_);
}

Layer::~Layer() {
    if (recording_) cairo_surface_destroy(recording_);
    // Drops the timers and end times without telling delegates or onStop. An end time left behind
    // would keep hasRunningAnimations() true.
    for (auto& r : running_) {
        if (r.timer) RunLoop::main().cancel(r.timer);
        finiteEnds().erase(r.id);
    }
}

// Has to run before the field is written, because presentationState() starts from the model
// values. Without a delegate the change is not recorded, even inside an animation block.
void Layer::willChange(const char* key) {
    if (!delegate_ || !ViewAnimation::isInsideAnimationBlock()) return;
    // The current on-screen value, so a change during a running animation starts from where it is.
    if (auto v = presentationState().get(key)) ViewAnimation::recordChange(*this, key, *v);
}

void Layer::setPosition(Point p) {
    if (p == position_) return;
    willChange("position");
    position_ = p;
}

void Layer::setBounds(const Rect& b) {
    if (b == bounds_) return;
    willChange("bounds");
    bounds_ = b;
}

void Layer::setAnchorPoint(Point p) { anchor_ = p; }

void Layer::setAffineTransform(const AffineTransform& t) {
    if (t == transform_) return;
    willChange("transform");
    transform_ = t;
}

void Layer::setBackgroundColor(const Color& c) {
    if (c == backgroundColor_) return;
    willChange("backgroundColor");
    backgroundColor_ = c;
}

void Layer::setOpacity(double o) {
    if (o == opacity_) return;
    willChange("opacity");
    opacity_ = o;
}

Rect Layer::frame() const {
    // Laid out around the anchor point, which is where position_ lies and what the transform turns
    // about. With anchor 0.5, 0.5, size 100 by 40 and position 50, 20, the frame starts at 0, 0.
    // The bounds origin plays no part.
    Rect local{-anchor_.x * bounds_.width(), -anchor_.y * bounds_.height(), bounds_.width(), bounds_.height()};
    Rect r = transform_.isIdentity() ? local : transform_.apply(local);
    return r.offsetBy(position_.x, position_.y);
}

void Layer::setFrame(const Rect& f) {
    if (transform_.isIdentity()) {
        // Keeps the bounds origin, so a scrolled layer stays scrolled when its frame changes.
        setBounds({bounds_.origin, f.size});
        setPosition({f.x() + anchor_.x * f.width(), f.y() + anchor_.y * f.height()});
        return;
    }
    // With a transform only the position moves, as on the phone.
    Rect now = frame();
    setPosition({position_.x + f.x() - now.x(), position_.y + f.y() - now.y()});
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) { insertSublayerAtIndex(layer, sublayers_.size()); }

// Moves the layer if it already has a parent, so it is never listed under two. The index counts
// positions as they are before the move.
void Layer::insertSublayerAtIndex(const std::shared_ptr<Layer>& layer, std::size_t index) {
    if (!layer || layer.get() == this) return;
    if (auto old = layer->superlayer()) {
        auto& subs = old->sublayers_;
        auto it = std::find(subs.begin(), subs.end(), layer);
        if (it != subs.end()) {
            // Taking the layer out shifts later siblings down by one. Moving A to index 2 in A, B,
            // C becomes index 1 after the removal and gives B, A, C, still just below C.
            if (old.get() == this && static_cast<std::size_t>(it - subs.begin()) < index) --index;
            subs.erase(it);
        }
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = weak_from_this();
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    // A sibling that is not in this layer sends the new one to the bottom; insertSublayerAbove
    // sends it to the top instead.
    insertSublayerAtIndex(layer, it == sublayers_.end() ? 0 : static_cast<std::size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    insertSublayerAtIndex(layer, it == sublayers_.end() ? sublayers_.size()
                                                        : static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

void Layer::removeFromSuperlayer() {
    auto parent = superlayer();
    if (!parent) return;
    // The parent's list may hold the last reference, so this one keeps the layer alive until
    // superlayer_ has been reset.
    auto self = shared_from_this();
    std::erase(parent->sublayers_, self);
    superlayer_.reset();
}

void Layer::displayIfNeeded() {
    if (needsDisplay_) display();
}

void Layer::display() {
    // Cleared before drawing, so that a flag set again while the delegate draws is kept for the
    // next pass.
    needsDisplay_ = false;
    LayerDelegate* d = delegate_;
    if (recording_) {
        cairo_surface_destroy(recording_);
        recording_ = nullptr;
    }
    if (!d) return;
    // Bounded like the phone's backing store: drawing outside the bounds is lost,
    // and replaying never needs more than the layer's own area.
    cairo_rectangle_t extents{bounds_.x(), bounds_.y(), std::max(1.0, bounds_.width()), std::max(1.0, bounds_.height())};
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    bool drew;
    {
        cairo_t* cr = cairo_create(rec);
        GraphicsContext ctx(cr);
        // Gives up only this function's reference; ctx has to hold its own for the drawing that
        // follows.
        cairo_destroy(cr);
        drew = d->drawLayerInContext(*this, ctx);
    }
    // When the delegate reports that it drew nothing, no recording is kept and rendering skips the
    // replay.
    if (drew) recording_ = rec;
    else cairo_surface_destroy(rec);
}

// ---- animations ----

void Layer::addAnimationForKey(const std::shared_ptr<Animation>& animation, const std::string& key) {
    if (!animation) return;
    // A key holds one animation at a time. The earlier one is stopped as unfinished before the new
    // one starts.
    removeAnimationForKey(key);
    Running r{key, animation, currentMediaTime() + animation->beginTime(), 0, nextAnimationId++};
    double total = animation->activeDuration();
    // An endless animation gets neither a timer nor an end time. It runs until removed and does
    // not count as running in hasRunningAnimations().
    if (std::isfinite(total)) {
        // With a begin time of 0.2 and an active duration of 0.3, the end lies 0.5 seconds from
        // now.
        double end = r.start + total;
        finiteEnds()[r.id] = end;
        // The timer must not keep the layer alive. It looks the animation up by id and not by key,
        // so it can never end a later animation that reuses the key.
        std::weak_ptr<Layer> weak = weak_from_this();
        std::uint64_t id = r.id;
        r.timer = RunLoop::main().schedule(loopSeconds(end - currentMediaTime()), [weak, id] {
            if (auto self = weak.lock()) self->finish(id, true);
        }, true);
    }
    running_.push_back(r);
    if (auto d = animation->delegate().lock()) d->animationDidStart(*animation);
}

void Layer::finish(std::uint64_t id, bool finished) {
    auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.id == id; });
    if (it == running_.end()) return;
    // A copy, since the erase below invalidates the iterator and the callbacks in stopRunning may
    // change running_.
    Running r = *it;
    r.timer = 0;
    finiteEnds().erase(id);
    // An animation that is not removed on completion stays in the list, so presentationState()
    // goes on applying it. Its zero timer marks it as already ended.
    if (r.animation->isRemovedOnCompletion()) running_.erase(it);
    else it->timer = 0;
    stopRunning(r, finished);
}

void Layer::stopRunning(Running r, bool finished) {
    if (r.timer) RunLoop::main().cancel(r.timer);
    finiteEnds().erase(r.id);
    auto anim = r.animation;
    if (auto d = anim->delegate().lock()) d->animationDidStopFinished(*anim, finished);
    if (anim->onStop) {
        // Moved out and cleared before the call, so the handler runs once even if it leads back to
        // this animation.
        auto stop = std::move(anim->onStop);
        anim->onStop = nullptr;
        stop(finished);
    }
}

void Layer::removeAnimationForKey(const std::string& key) {
    auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.key == key; });
    if (it == running_.end()) return;
    Running r = *it;
    running_.erase(it);
    // A zero timer alone does not mean done, as endless animations have none either; the finite
    // duration tells them apart. A finished one has already reported its end and is removed
    // silently.
    bool wasDone = r.timer == 0 && std::isfinite(r.animation->activeDuration());
    if (!wasDone) stopRunning(r, false);
}

void Layer::removeAllAnimations() {
    while (!running_.empty()) removeAnimationForKey(running_.front().key);
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    for (const auto& r : running_)
        if (r.key == key) return r.animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& r : running_) keys.push_back(r.key);
    return keys;
}

double Layer::secondsUntilAnimationsEnd() {
    double last = 0, now = currentMediaTime();
    // The latest end wins: ends 0.3 and 0.5 seconds away give 0.5. Overdue ends and an empty table
    // give 0.
    for (auto& [id, end] : finiteEnds()) last = std::max(last, end - now);
    return last;
}

bool Layer::hasRunningAnimations() { return !finiteEnds().empty(); }

// Registers an animation that no layer runs. Nothing here expires the entry, so the caller must
// hand the id to endExternalAnimation, or hasRunningAnimations() stays true.
std::uint64_t Layer::beginExternalAnimation(double endMediaTime) {
    std::uint64_t id = nextAnimationId++;
    finiteEnds()[id] = endMediaTime;
    return id;
}

void Layer::endExternalAnimation(std::uint64_t id) { finiteEnds().erase(id); }

LayerState Layer::modelState() const {
    LayerState s;
    s.position = position_;
    s.bounds = bounds_;
    s.opacity = opacity_;
    s.transform = transform_;
    s.backgroundColor = backgroundColor_;
    s.contents = contents_;
    s.cornerRadius = cornerRadius_;
    s.borderWidth = borderWidth_;
    s.borderColor = borderColor_;
    modelStateInto(s);
    return s;
}

LayerState Layer::presentationState() const {
    LayerState model = modelState();
    if (running_.empty()) return model;
    LayerState s = model;
    double now = currentMediaTime();
    // Animations apply in the order they were added, each on top of the result so far, while the
    // untouched model is passed along for reference.
    for (const auto& r : running_) r.animation->applyAt(s, now - r.start, model);
    return s;
}

// ---- rendering ----

namespace {
Layer::RenderWatch* renderWatch = nullptr;
}

Layer::RenderWatch::RenderWatch(Reached reached) : reached_(std::move(reached)) { renderWatch = this; }

Layer::RenderWatch::~RenderWatch() {
    // Only the current watch clears the pointer, so an older one going away does not unhook a
    // newer one.
    if (renderWatch == this) renderWatch = nullptr;
}

void Layer::renderInContext(GraphicsContext& ctx) {
    cairo_t* cr = ctx.cairo();
    LayerState st = presentationState();
    if (hidden_ || st.opacity <= 0.001) return;
    Rect b = st.bounds;
    cairo_save(cr);
    cairo_translate(cr, st.position.x, st.position.y);
    if (!st.transform.isIdentity()) {
        cairo_matrix_t m{st.transform.a, st.transform.b, st.transform.c, st.transform.d, st.transform.tx, st.transform.ty};
        cairo_transform(cr, &m);
    }
    // Makes drawing use bounds coordinates. With anchor 0.5, 0.5, size 100 by 200 and a bounds
    // origin of 0, 30 the shift is -50, -130, so content scrolled by 30 moves up by 30.
    cairo_translate(cr, -anchor_.x * b.width() - b.x(), -anchor_.y * b.height() - b.y());

    // Skip what lies wholly outside the area being drawn.
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    bool visible = !(b.maxX() < cx0 || b.minX() > cx1 || b.maxY() < cy0 || b.minY() > cy1);
    // Only a masking layer can be skipped whole, since without the mask its sublayers may reach
    // into the visible area from outside its bounds.
    if (!visible && masksToBounds_) {
        cairo_restore(cr);
        return;
    }

    if (shadowOpacity_ > 0 && !shadowColor_.isClear()) {
        cairo_save(cr);
        cairo_translate(cr, shadowOffset_.width, shadowOffset_.height);
        if (shadowPath_) {
            cairo_new_path(cr);
            shadowPath_->addTo(cr);
        } else {
            roundedRect(cr, b, st.cornerRadius);
        }
        // No blur in Cairo: a few widening passes soften the edge.
        int passes = std::clamp(static_cast<int>(shadowRadius_), 1, 4);
        // A radius of 3 gives three passes with strokes 3, 2 and 1 wide, each with a third of the
        // alpha, so the overlap is densest near the shape. The opacity is multiplied in here
        // because the shadow is painted outside the group below.
        for (int i = passes; i >= 1; --i) {
            cairo_set_source_rgba(cr, shadowColor_.red, shadowColor_.green, shadowColor_.blue,
                                  shadowColor_.alpha * shadowOpacity_ * st.opacity / passes);
            cairo_set_line_width(cr, shadowRadius_ * i / passes);
            cairo_fill_preserve(cr);
            cairo_stroke_preserve(cr);
        }
        // Cairo's restore does not bring back the path, so the preserved one has to be cleared by
        // hand.
        cairo_new_path(cr);
        cairo_restore(cr);
    }

    // Fading the finished picture as one keeps overlapping sublayers from showing through each
    // other, as they would if each were faded alone.
    bool group = st.opacity < 1 || mask_;
    if (group) cairo_push_group(cr);

    // Confines the bounds clip to the background, contents and sublayers; the border is drawn
    // after the matching restore.
    cairo_save(cr);
    if (masksToBounds_) {
        roundedRect(cr, b, st.cornerRadius);
        cairo_clip(cr);
    }
    if (!st.backgroundColor.isClear()) {
        roundedRect(cr, b, st.cornerRadius);
        const Color& c = st.backgroundColor;
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        cairo_fill(cr);
    }
    if (st.contents) st.contents->drawInRect(cr, gravityRect(gravity_, st.contents->size(), b));
    drawInContext(ctx, st);
    if (recording_) {
        if (renderWatch) renderWatch->reached_(*this, ctx);
        cairo_save(cr);
        // The recording dates from the last display(), so it is cut to the current, possibly
        // animated, bounds.
        cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
        cairo_clip(cr);
        cairo_set_source_surface(cr, recording_, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (!sublayers_.empty()) {
        std::vector<Layer*> order;
        order.reserve(sublayers_.size());
        for (auto& s : sublayers_) order.push_back(s.get());
        // Stable, so layers of equal zPosition keep their list order. Sorting a separate list
        // leaves sublayers_ and its indexes alone.
        std::stable_sort(order.begin(), order.end(), [](Layer* a, Layer* c) { return a->zPosition_ < c->zPosition_; });
        for (Layer* s : order) s->renderInContext(ctx);
    }
    cairo_restore(cr);

    if (st.borderWidth > 0 && !st.borderColor.isClear()) {
        double w = st.borderWidth;
        // A stroke straddles its path, so the path is moved in by half the width to keep the
        // border inside the bounds. A width of 4 and radius 10 give an inset of 2 and a radius of
        // 8.
        roundedRect(cr, b.insetBy(w / 2, w / 2), std::max(0.0, st.cornerRadius - w / 2));
        const Color& c = st.borderColor;
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    }

    if (group) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_set_source(cr, content);
        if (mask_) {
            cairo_push_group(cr);
            // The mask lives in this layer's coordinate space.
            cairo_translate(cr, b.x(), b.y());
            mask_->renderInContext(ctx);
            cairo_pattern_t* m = cairo_pop_group(cr);
            cairo_set_source(cr, content);
            // Content and mask are combined in a group of their own, so that the opacity is
            // applied once, to the masked result.
            cairo_push_group(cr);
            cairo_mask(cr, m);
            cairo_pattern_t* masked = cairo_pop_group(cr);
            cairo_set_source(cr, masked);
            cairo_paint_with_alpha(cr, st.opacity);
            cairo_pattern_destroy(masked);
            cairo_pattern_destroy(m);
        } else {
            cairo_paint_with_alpha(cr, st.opacity);
        }
        cairo_pattern_destroy(content);
    }
    cairo_restore(cr);
}

// ---- layer kinds ----

void GradientLayer::drawInContext(GraphicsContext& ctx, const LayerState& st) {
    if (colors.empty()) return;
    const Rect& b = st.bounds;
    Gradient g{colors, locations};
    cairo_save(ctx.cairo());
    cairo_rectangle(ctx.cairo(), b.x(), b.y(), b.width(), b.height());
    cairo_clip(ctx.cairo());
    // The points are fractions of the bounds: 0.5, 1 in a 100 by 40 layer at the origin is 50, 40.
    ctx.drawLinearGradient(g, {b.x() + startPoint.x * b.width(), b.y() + startPoint.y * b.height()},
                           {b.x() + endPoint.x * b.width(), b.y() + endPoint.y * b.height()});
    cairo_restore(ctx.cairo());
}

void ShapeLayer::drawInContext(GraphicsContext& ctx, const LayerState& st) {
    if (!path) return;
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    if (fillColor && !fillColor->isClear()) {
        cairo_new_path(cr);
        path->addTo(cr);
        cairo_set_fill_rule(cr, evenOddFill ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr, fillColor->red, fillColor->green, fillColor->blue, fillColor->alpha);
        cairo_fill(cr);
    }
    // Stroked after the fill so the line lies on top. An empty or reversed range draws no stroke.
    if (strokeColor && !strokeColor->isClear() && lineWidth > 0 && st.strokeEnd > st.strokeStart) {
        cairo_new_path(cr);
        path->addTo(cr);
        ctx.setLineCap(lineCap);
        ctx.setLineJoin(lineJoin);
        cairo_set_line_width(cr, lineWidth);
        if (st.strokeStart > 0 || st.strokeEnd < 1) {
            // Partial strokes: one dash as long as the wanted part of the path.
            cairo_path_t* flat = cairo_copy_path_flat(cr);
            // Measures the flattened path, where curves have become line segments. lx, ly is the
            // current point and mx, my the start of the subpath, which a close returns to.
            double len = 0, lx = 0, ly = 0, mx = 0, my = 0;
            for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
                auto& h = flat->data[i].header;
                if (h.type == CAIRO_PATH_MOVE_TO) {
                    lx = mx = flat->data[i + 1].point.x, ly = my = flat->data[i + 1].point.y;
                } else if (h.type == CAIRO_PATH_LINE_TO) {
                    double x = flat->data[i + 1].point.x, y = flat->data[i + 1].point.y;
                    len += std::hypot(x - lx, y - ly), lx = x, ly = y;
                } else if (h.type == CAIRO_PATH_CLOSE_PATH) {
                    len += std::hypot(mx - lx, my - ly), lx = mx, ly = my;
                }
            }
            cairo_path_destroy(flat);
            double dash[2] = {len * (st.strokeEnd - st.strokeStart), len * 2 + 1};
            cairo_set_dash(cr, dash, 2, -len * st.strokeStart);
        } else if (!lineDashPattern.empty()) {
            cairo_set_dash(cr, lineDashPattern.data(), static_cast<int>(lineDashPattern.size()), lineDashPhase);
        }
        cairo_set_source_rgba(cr, strokeColor->red, strokeColor->green, strokeColor->blue, strokeColor->alpha);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace platform
