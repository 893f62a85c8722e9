#include "engine/2d/ClippingNode.h"

#include <cairo.h>

#include "engine/2d/RenderContext.h"

namespace cocos2d {

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() {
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
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_push_group(cr);
    Node::visit(ctx, parentTransform, parentOpacity, parentColor);
    cairo_pattern_t* content = cairo_pop_group(cr);

    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    RenderContext stencil = ctx;
    stencil.stencil = true;
    stencil.alphaThreshold = alphaThreshold_;
    stencil_->visit(stencil, world, 255, Color3B::WHITE);
    cairo_pattern_t* mask = cairo_pop_group(cr);

    cairo_identity_matrix(cr);
    if (!inverted_) {
        cairo_set_source(cr, content);
        cairo_mask(cr, mask);
    } else {
        cairo_push_group(cr);
        cairo_set_source(cr, content);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source(cr, mask);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(content);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
}

void ClippingNode::stampDrawState(RenderStamp& stamp) {
    stamp.add(inverted_);
    stamp.add(alphaThreshold_);
    stamp.add(static_cast<const void*>(stencil_));
    if (stencil_) stencil_->stampTree(stamp);
}

}  // namespace cocos2d
