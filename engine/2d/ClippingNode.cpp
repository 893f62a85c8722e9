#include "engine/2d/ClippingNode.h"

#include <cairo.h>

#include "engine/2d/Label.h"
#include "engine/2d/RenderContext.h"
#include "engine/2d/RenderStamp.h"
#include "engine/2d/TexturePainter.h"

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

void ClippingNode::visit(RenderContext& ctx, const AffineTransform& parentTransform, GLubyte parentOpacity,
                         const Color3B& parentColor) {
    if (!isVisible()) return;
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
    const bool cacheable = !ctx.stencil && !Label::isDrawWatched();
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
        // Its groups span the whole target, whatever the frame's clip: a frame
        // drawn in part clips what it paints, not what it keeps.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_save(cr);
        cairo_reset_clip(cr);
        cairo_identity_matrix(cr);
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        cairo_restore(cr);
        for (double v : {x0, y0, x1, y1}) st.add(v);
        stamp = st.value();
        if (shown_ && stamp == shownStamp_) {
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
    // Kept, the groups are made whole, so that a later frame's clip finds them complete.
    RenderContext whole = ctx;
    whole.covers = nullptr;  // its groups are masked: nothing in them hides the frame
    whole.onlyFrameClip = false;
    if (cacheable) {
        cairo_save(cr);
        cairo_reset_clip(cr);
        whole.damage = nullptr;
    }
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    RenderContext stencil = whole;
    stencil.stencil = true;
    stencil.alphaThreshold = alphaThreshold_;
    stencil_->visit(stencil, world, 255, Color3B::WHITE);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_identity_matrix(cr);

    cairo_push_group(cr);
    const std::uint64_t drawnForNow = picturesDrawnUnscaled();
    Node::visit(whole, parentTransform, parentOpacity, parentColor);
    // Something under it drawn as it is for this frame only (see
    // TexturePainter.h) is drawn again on the next tick: not kept.
    const bool keep = cacheable && picturesDrawnUnscaled() == drawnForNow;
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
    if (cacheable) cairo_restore(cr);  // the frame's clip again
    cairo_identity_matrix(cr);
    paintShown(cr);
    cairo_restore(cr);
    if (keep) shownStamp_ = stamp;
    else dropShown();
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
