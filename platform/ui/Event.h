#pragma once
// Touches and events as the window hands them to views and gesture recognisers.
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class View;
class Window;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const;
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;

    // Set by the window (and the driver that makes touches).
    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_ = 0;
    int tapCount_ = 1;
    Point location_;          // in the window
    Point previousLocation_;  // in the window
    std::weak_ptr<View> view_;
    std::weak_ptr<View> window_;
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
    bool cancelledForView_ = false;
};

using TouchPtr = std::shared_ptr<Touch>;
using TouchSet = std::vector<TouchPtr>;

enum class EventType { Touches, Motion, RemoteControl };
enum class EventSubtype { None, MotionShake };

class Event {
public:
    EventType type() const { return type_; }
    EventSubtype subtype() const { return subtype_; }
    double timestamp() const { return timestamp_; }
    const TouchSet& allTouches() const { return touches_; }

    EventType type_ = EventType::Touches;
    EventSubtype subtype_ = EventSubtype::None;
    double timestamp_ = 0;
    TouchSet touches_;
};

}  // namespace platform
