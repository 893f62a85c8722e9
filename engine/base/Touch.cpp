/*
 * The first call sets start, previous and current point alike, so the delta begins at zero; later
 * calls shift current to previous.
 */
#include "engine/base/Touch.h"

namespace cocos2d {

void Touch::setTouchInfo(int id, const Vec2& designPoint, const Vec2& viewPoint) {
    id_ = id;
    previous_ = started_ ? point_ : designPoint;
    point_ = designPoint;
    viewPoint_ = viewPoint;
    if (!started_) {
        start_ = designPoint;
        started_ = true;
    }
}

}  // namespace cocos2d
