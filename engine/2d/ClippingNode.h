#pragma once
// Draws its children only where its stencil node draws (or, inverted, only
// where it does not). The stencil is drawn as shape, not colour.
#include <cstdint>

#include "engine/2d/Node.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace cocos2d {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Below 1: stencil pictures count only where their alpha is above it.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(RenderContext& context, const AffineTransform& parentTransform, GLubyte parentOpacity,
               const Color3B& parentColor) override;
    void stampDrawState(RenderStamp& stamp) override;
    bool drawsChildrenItself() const override { return true; }
    const char* getClassName() const override { return "ClippingNode"; }
    // Where its children can show: the box of what its stencil draws (none
    // when inverted: they show all around the stencil).
    bool getOutlineClip(Rect& world) const override;

    ClippingNode();

private:
    void paintShown(cairo_t* cr);
    void dropShown();

    Node* stencil_ = nullptr;
    // What it drew last (with the mask it is shown through, when not
    // inverted) and the stamp of everything that drawing read.
    cairo_pattern_t* shown_ = nullptr;
    cairo_pattern_t* shownMask_ = nullptr;
    std::uint64_t shownStamp_ = 0;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace cocos2d
