/*
 * Stateless helpers that search a view's children, style its layer or build a view with a gradient
 * sublayer.
 */
#include "app/UIViewHelper.h"

#include "platform/ui/GradientLayer.h"

using namespace platform;

std::shared_ptr<View> UIViewHelper::subViewWithTag(const View& v, long tag) {
    for (const auto& sub : v.subviews())
        if (sub->tag() == tag) return sub;
    return nullptr;
}

// A 40 by 40 frame gets radius 20 and turns into a circle; a 100 by 40 one becomes a pill. The
// radius is computed once, so call this again after a change of height.
void UIViewHelper::cropRound(View& v) { roundedCorners(v, float(v.frame().height() / 2)); }

void UIViewHelper::roundedCorners(View& v, float radius) {
    v.setClipsToBounds(true);
    v.layer()->setCornerRadius(radius);
}

void UIViewHelper::showViewBorderBorderWidth(View& v, const Color& color, float width) {
    v.layer()->setBorderColor(color);
    v.layer()->setBorderWidth(width);
}

std::shared_ptr<View> UIViewHelper::initGradientViewWithFrameWithStartColorAndEndColorWithOriention(
    const Rect& frame, const Color& start, const Color& end, bool horizontal) {
    auto view = std::make_shared<View>(frame);
    auto gradient = GradientLayer::layer();
    // Bounds rather than frame, because a sublayer is placed in its parent layer's own
    // coordinates.
    gradient->setFrame(view->bounds());
    gradient->colors = {start, end};
    gradient->startPoint = {0, 0};
    gradient->endPoint = horizontal ? Point{1, 0} : Point{0, 1};
    view->layer()->addSublayer(gradient);
    return view;
}
