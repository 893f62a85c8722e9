#pragma once
// Round, bordered and gradient views, and a direct subview by tag.
#include <memory>

#include "platform/ui/View.h"

class UIViewHelper {
public:
    using View = platform::View;
    // Direct subviews only.
    static std::shared_ptr<View> subViewWithTag(const View& v, long tag);
    // Corner radius half the frame's height, clipped.
    static void cropRound(View& v);
    static void roundedCorners(View& v, float radius);
    static void showViewBorderBorderWidth(View& v, const platform::Color& color, float width);
    // A view whose gradient runs from the top left to the top right
    // (horizontal) or to the bottom left.
    static std::shared_ptr<View> initGradientViewWithFrameWithStartColorAndEndColorWithOriention(
        const platform::Rect& frame, const platform::Color& start, const platform::Color& end, bool horizontal);
};
