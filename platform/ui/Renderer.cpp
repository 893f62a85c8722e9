/*
 * Renders layers into bitmap contexts, for one view or for all windows that are not hidden, and
 * hands the image on for PNG output. Pending display passes run before anything is measured or
 * drawn, and each tree is laid out and displayed once more just before its layer is rendered.
 */
#include "platform/ui/Renderer.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/DisplayLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

void Renderer::renderViewInContext(View& view, GraphicsContext& ctx) {
    view.layoutSubtreeIfNeeded();
    view.displaySubtreeIfNeeded();
    const Layer& l = *view.layer();
    Rect b = l.bounds();
    cairo_save(ctx.cairo());
    // Undo the view's own place in its superview; keep its transform out.
    Point a = l.anchorPoint();
    // Position is where the anchor point lies, so the origin is worked back from it: position (60,
    // 40), size 100 by 20 and anchor (0.5, 0.5) give origin (10, 30), and the shift is (-10, -30).
    cairo_translate(ctx.cairo(), -(l.position().x - a.x * b.width()), -(l.position().y - a.y * b.height()));
    AffineTransform keep = l.affineTransform();
    auto& mutableLayer = *view.layer();
    if (!keep.isIdentity()) {
        // The identity is set on the live layer just for this drawing, outside animation, and the
        // kept transform must be put back afterwards.
        ViewAnimation::performWithoutAnimation([&] { mutableLayer.setAffineTransform({}); });
    }
    mutableLayer.renderInContext(ctx);
    if (!keep.isIdentity()) {
        ViewAnimation::performWithoutAnimation([&] { mutableLayer.setAffineTransform(keep); });
    }
    cairo_restore(ctx.cairo());
}

ImagePtr Renderer::imageOfView(View& view, double scale) {
    DisplayLoop::runPasses();
    auto ctx = GraphicsContext::makeBitmap(view.bounds().size, scale);
    renderViewInContext(view, *ctx);
    return ctx->makeImage();
}

ImagePtr Renderer::imageOfScreen(double scale) {
    DisplayLoop::runPasses();
    Rect screen = Screen::mainScreen().bounds();
    auto ctx = GraphicsContext::makeBitmap(screen.size, scale, true);
    cairo_set_source_rgb(ctx->cairo(), 0, 0, 0);
    cairo_paint(ctx->cairo());
    auto windows = Application::sharedApplication().windows();
    // The stable sort keeps windows of equal level in the application's order; later ones are
    // drawn on top.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& x, const auto& y) { return x->windowLevel() < y->windowLevel(); });
    for (auto& w : windows) {
        if (w->isHidden()) continue;
        w->layoutSubtreeIfNeeded();
        w->displaySubtreeIfNeeded();
        w->layer()->renderInContext(*ctx);
    }
    return ctx->makeImage();
}

Bytes Renderer::pngOfView(View& view, double scale) { return imageOfView(view, scale)->pngData(); }

bool Renderer::writePngOfView(View& view, const std::filesystem::path& path, double scale) {
    return imageOfView(view, scale)->writePng(path);
}

bool Renderer::writePngOfScreen(const std::filesystem::path& path, double scale) {
    return imageOfScreen(scale)->writePng(path);
}

}  // namespace platform
