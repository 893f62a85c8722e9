#pragma once
// One finger: where it is in design coordinates (origin bottom left), where
// it was, and where it went down.
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace cocos2d {

class Touch : public Ref {
public:
    Touch() = default;
    int getID() const { return id_; }
    Vec2 getLocation() const { return point_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return point_ - previous_; }
    // In the view's coordinates (pixels of the frame, origin top left).
    Vec2 getLocationInView() const { return viewPoint_; }

    void setTouchInfo(int id, const Vec2& designPoint, const Vec2& viewPoint);

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 point_, previous_, start_, viewPoint_;
};

}  // namespace cocos2d
