/*
 * Narrows the base class's text rectangle by kInset on both sides, stopping at zero width.
 */
#include "app/widgets/MyTextField.h"

using namespace platform;

Rect MyTextField::textRectForBounds(const Rect& bounds) const {
    Rect r = TextField::textRectForBounds(bounds);
    return {r.x() + kInset, r.y(), std::max(0.0, r.width() - 2 * kInset), r.height()};
}
