/*
 * Tests a point against the chosen edges of the main screen's current bounds.
 */
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

#include "platform/ui/Screen.h"

namespace platform {

bool ScreenEdgePanGestureRecognizer::acceptsStart(Point p) const {
    Rect s = Screen::mainScreen().bounds();
    const double edge = 20;
    // With width 320, the right edge accepts x from 300, even past 320.
    return ((edges_ & RectEdgeLeft) && p.x <= edge) || ((edges_ & RectEdgeRight) && p.x >= s.maxX() - edge) ||
           ((edges_ & RectEdgeTop) && p.y <= edge) || ((edges_ & RectEdgeBottom) && p.y >= s.maxY() - edge);
}

}  // namespace platform
