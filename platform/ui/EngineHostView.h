#pragma once
// The view that hosts a game engine's output: it shows the last frame the
// engine drew, hands every touch to the engine in the view's coordinates, and
// drives the engine's main loop from a display link.
#include <memory>
#include <vector>

#include "platform/ui/DisplayLink.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

// What the engine implements to be hosted.
class EngineHostDelegate {
public:
    struct TouchPoint {
        std::intptr_t id;  // stable while the finger is down
        Point location;    // in the host view's coordinates
    };
    enum class Phase { Began, Moved, Ended, Cancelled };

    virtual ~EngineHostDelegate() = default;
    // One frame: advance the scene and draw (then hand the picture to setFrameImage).
    virtual void drawFrame(double /*timestamp*/) {}
    virtual void handleTouches(Phase /*phase*/, const std::vector<TouchPoint>& /*touches*/) {}
    virtual void hostSizeChanged(Size /*size*/) {}
};

class EngineHostView : public View {
public:
    explicit EngineHostView(const Rect& frame);
    const char* className() const override { return "EngineHostView"; }

    void setDelegate(std::weak_ptr<EngineHostDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<EngineHostDelegate> delegate() const { return delegate_.lock(); }

    // The engine's main loop runs while animating.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return link_.isRunning(); }
    DisplayLink& displayLink() { return link_; }

    // The engine's latest picture, drawn over the whole view.
    void setFrameImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& frameImage() const { return frame_; }

    void setFrame(const Rect& f) override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesMovedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;

private:
    void forward(EngineHostDelegate::Phase phase, const TouchSet& touches);

    std::weak_ptr<EngineHostDelegate> delegate_;
    DisplayLink link_;
    std::shared_ptr<Image> frame_;
};

}  // namespace platform
