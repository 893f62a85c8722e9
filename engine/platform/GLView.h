#pragma once
// The engine's view of its output: the frame in pixels, the design
// resolution the scenes are laid out in and the policy that fits one into the
// other, and the conversion of touches into design coordinates.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace cocos2d {

class Touch;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
public:
    ~GLView() override;
    static void setGLContextAttrs(GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return screenSize_; }
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies in the frame, in pixels (y from the bottom).
    const Rect& getViewPortRect() const { return viewPort_; }
    // Design coordinates to frame pixels, y down: how a frame is drawn.
    AffineTransform designToFrameTransform() const;
    virtual bool isOpenGLReady() { return true; }
    virtual void end() {}

    // Touches in frame pixels (origin top left), by finger id.
    void handleTouchesBegin(int num, const std::intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const std::intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const std::intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const std::intptr_t ids[], const float xs[], const float ys[]);

protected:
    GLView() = default;
    void updateDesignResolutionSize();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void handleTouches(Phase phase, int num, const std::intptr_t ids[], const float xs[], const float ys[]);

    Size screenSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewPort_;
    std::map<std::intptr_t, Touch*> touches_;
    int nextTouchId_ = 0;
};

}  // namespace cocos2d
