#pragma once
// The engine's output in the phone's view tree: a GL view over a
// platform::EngineHostView. The host's display link drives the director; the
// frame drawn is handed to the host; its touches come back in design space.
#include <memory>

#include "engine/platform/GLView.h"

namespace platform {
class EngineHostView;
class Image;
}  // namespace platform

namespace cocos2d {

class GLViewImpl : public GLView {
public:
    // The frame size starts as the host's size times the screen's scale.
    static GLViewImpl* createWithEAGLView(std::shared_ptr<platform::EngineHostView> view);
    ~GLViewImpl() override;

    const std::shared_ptr<platform::EngineHostView>& getEAGLView() const { return view_; }
    // Frame pixels per point of the host view.
    double pixelsPerPoint() const;
    void setFrameImage(std::shared_ptr<platform::Image> image);
    void startAnimation(double interval);
    void stopAnimation();
    bool isAnimating() const;
    void end() override;

private:
    GLViewImpl() = default;
    class HostBridge;
    std::shared_ptr<platform::EngineHostView> view_;
    std::shared_ptr<HostBridge> bridge_;
};

}  // namespace cocos2d
