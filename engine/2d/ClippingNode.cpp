#include "engine/2d/ClippingNode.h"

#include <cairo.h>

#include "engine/2d/Label.h"
#include "engine/2d/RenderContext.h"
#include "engine/2d/RenderStamp.h"

namespace cocos2d {

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() {
    dropShown();
    if (stencil_) stencil_->release();
}

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    dropShown();
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

bool ClippingNode::getOutlineClip(Rect& world) const {
    if (inverted_ || !stencil_) return false;
    bool any = false;
    Rect box;
    auto add = [&](auto& self, const Node* node, const AffineTransform& parent) -> void {
        if (!node->isVisible()) return;
        const AffineTransform at = parent.concat(node->getNodeToParentTransform());
        const Size size = node->getContentSize();
        if (size.width > 0 && size.height > 0) {
            const Rect r = at.applyRect(Rect(0, 0, size.width, size.height));
            box = any ? box.unionWithRect(r) : r;
            any = true;
        }
        for (const Node* child : node->getChildren()) self(self, child, at);
    };
    add(add, stencil_, getNodeToWorldTransform());
    if (any) world = box;
    return any;
}

void ClippingNode::listDrawn(DrawnList& list, const AffineTransform& parentTransform, GLubyte parentOpacity,
                             const Color3B& parentColor, std::uint64_t place) {
    if (!isVisible()) return;
    if (!stencil_ && !inverted_) return;  // nothing shows
    const std::size_t first = list.items.size();
    Node::listDrawn(list, parentTransform, parentOpacity, parentColor, place);
    // What shows of each child is cut by the stencil: a change to the stencil
    // (or to how it cuts) changes everything its children show.
    RenderStamp cut;
    stampDrawState(cut);
    cut.add(parentTransform.concat(getNodeToParentTransform()));
    list.cutItems(first, cut.value());
    PixelBox all;
    bool bounded = true;
    for (std::size_t i = first; i < list.items.size(); ++i) {
        const DrawnItem& item = list.items[i];
        bounded = bounded && item.bounded;
        for (const PixelBox& b : item.boxes) all = all.united(b);
    }
    childrenBox_ = all;
    childrenBounded_ = bounded;
    childrenSerial_ = list.serial;
}

namespace {
// The clip as boxes of device pixels, rounded out; false when it is no set of rectangles.
bool clipBoxes(cairo_t* cr, std::vector<PixelBox>& boxes) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    const bool ok = list->status == CAIRO_STATUS_SUCCESS;
    if (ok)
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            boxes.push_back(PixelBox::around(
                Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                     static_cast<float>(r.height)),
                0));
        }
    cairo_rectangle_list_destroy(list);
    return ok;
}

// Every box of `now` lies within one of `then`.
bool within(const std::vector<PixelBox>& now, const std::vector<PixelBox>& then) {
    for (const PixelBox& n : now) {
        if (n.empty()) continue;
        bool in = false;
        for (const PixelBox& t : then) in = in || t.contains(n);
        if (!in) return false;
    }
    return true;
}
}  // namespace

void ClippingNode::visit(RenderContext& ctx, const AffineTransform& parentTransform, GLubyte parentOpacity,
                         const Color3B& parentColor) {
    if (!isVisible()) return;
    // Its children paint nothing of what is drawn again.
    if (ctx.damage && childrenSerial_ == ctx.damageSerial && childrenBounded_ && !ctx.damage->meets(childrenBox_))
        return;
    if (!stencil_) {  // nothing to clip to: nothing shows, or everything when inverted
        if (inverted_) Node::visit(ctx, parentTransform, parentOpacity, parentColor);
        return;
    }
    cairo_t* cr = ctx.cr;
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // What it drew last is drawn again while nothing it draws changed: its
    // groups are whole-target bitmaps (a guide's dimming is the whole screen),
    // each made, filled and given up every frame otherwise. A drawing that is
    // watched (labels read as drawn) or a stencil's shape is drawn afresh.
    // What it drew stays right where it was drawn: a frame that draws only
    // what changed elsewhere paints it again inside that.
    std::vector<PixelBox> clip;
    {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        const bool boxed = clipBoxes(cr, clip);
        cairo_restore(cr);
        if (!boxed) clip.clear();
    }
    const bool cacheable = !ctx.stencil && !Label::isDrawWatched() && !clip.empty();
    std::uint64_t stamp = 0;
    if (cacheable) {
        RenderStamp st;
        stampTree(st);
        st.add(parentTransform);
        st.add(parentOpacity);
        st.add(parentColor);
        st.add(ctx.designToDevice);
        cairo_surface_t* target = cairo_get_group_target(cr);
        double dx = 0, dy = 0;
        cairo_surface_get_device_offset(target, &dx, &dy);
        st.add(cairo_surface_get_type(target));
        st.add(cairo_surface_get_content(target));
        st.add(dx);
        st.add(dy);
        stamp = st.value();
        if (shown_ && stamp == shownStamp_ && within(clip, shownClip_)) {
            cairo_save(cr);
            cairo_identity_matrix(cr);
            paintShown(cr);
            cairo_restore(cr);
            return;
        }
    }
    dropShown();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // A frame that draws only what changed elsewhere still makes its groups
    // whole, as a whole frame does: groups cut to the damage sit elsewhere on
    // their bitmaps, and their edges came out a shade apart. Then what it
    // drew serves every later frame.
    RenderContext whole = ctx;
    if (cacheable && ctx.damage) {
        whole.damage = nullptr;
        cairo_reset_clip(cr);
        clip.clear();
        clipBoxes(cr, clip);
    }
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    RenderContext stencil = whole;
    stencil.stencil = true;
    stencil.alphaThreshold = alphaThreshold_;
    stencil_->visit(stencil, world, 255, Color3B::WHITE);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_identity_matrix(cr);

    cairo_push_group(cr);
    Node::visit(whole, parentTransform, parentOpacity, parentColor);
    if (inverted_) {
        // The children less the stencil's shape, in their own group.
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source(cr, mask);
        cairo_paint(cr);
        cairo_pattern_destroy(mask);
        mask = nullptr;
    }
    shown_ = cairo_pop_group(cr);
    shownMask_ = mask;
    cairo_restore(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    paintShown(cr);
    cairo_restore(cr);
    if (cacheable) {
        shownStamp_ = stamp;
        shownClip_ = std::move(clip);
    } else {
        dropShown();
    }
}

void ClippingNode::paintShown(cairo_t* cr) {
    cairo_set_source(cr, shown_);
    if (shownMask_) cairo_mask(cr, shownMask_);
    else cairo_paint(cr);
}

void ClippingNode::dropShown() {
    if (shown_) cairo_pattern_destroy(shown_);
    if (shownMask_) cairo_pattern_destroy(shownMask_);
    shown_ = shownMask_ = nullptr;
}

void ClippingNode::stampDrawState(RenderStamp& stamp) {
    stamp.add(inverted_);
    stamp.add(alphaThreshold_);
    stamp.add(static_cast<const void*>(stencil_));
    if (stencil_) stencil_->stampTree(stamp);
}

}  // namespace cocos2d
