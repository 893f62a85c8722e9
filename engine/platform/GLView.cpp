/*
 * Fits the design area into the frame and turns platform touches into engine ones. The frame size
 * and the design size may be set in either order; updateDesignResolutionSize derives the scales
 * and viewPort_ from both, and the drawing transform, the visible area and the touch conversion
 * read the results. Touches run through handleTouches, which keeps one Touch per finger from its
 * beginning until after its end is dispatched.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Touch.h"

namespace cocos2d {

namespace {
GLContextAttrs contextAttrs;
}

GLView::~GLView() {
    for (auto& [id, touch] : touches_) touch->release();
}

void GLView::setGLContextAttrs(GLContextAttrs& attrs) { contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setFrameSize(float width, float height) {
    screenSize_ = Size(width, height);
    if (policy_ != ResolutionPolicy::UNKNOWN) updateDesignResolutionSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
    // Without both sizes the scales stay 1, which keeps later divisions by them from hitting zero.
    if (screenSize_.width <= 0 || screenSize_.height <= 0 || designSize_.width <= 0 || designSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewPort_ = Rect(0, 0, screenSize_.width, screenSize_.height);
        return;
    }
    scaleX_ = screenSize_.width / designSize_.width;
    scaleY_ = screenSize_.height / designSize_.height;
    // For a 1200 x 600 frame and a 400 x 300 design the scales start as 3 and 2. NO_BORDER takes 3
    // and cuts off height, SHOW_ALL takes 2 and leaves 200 pixels at each side, FIXED_HEIGHT takes
    // 2 and widens the design to 600, FIXED_WIDTH takes 3 and lowers the design to 200.
    switch (policy_) {
    case ResolutionPolicy::NO_BORDER: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
    case ResolutionPolicy::SHOW_ALL: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX_ = scaleY_;
        designSize_.width = std::ceil(screenSize_.width / scaleX_);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        designSize_.height = std::ceil(screenSize_.height / scaleY_);
        break;
    default: break;
    }
    float w = designSize_.width * scaleX_, h = designSize_.height * scaleY_;
    viewPort_ = Rect((screenSize_.width - w) / 2, (screenSize_.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) return Size(screenSize_.width / scaleX_, screenSize_.height / scaleY_);
    return designSize_;
}

// A 400 x 300 design under NO_BORDER in a 1200 x 600 frame shows 400 x 200 of itself, starting at
// y = (300 - 200) / 2 = 50.
Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return Vec2((designSize_.width - screenSize_.width / scaleX_) / 2,
                    (designSize_.height - screenSize_.height / scaleY_) / 2);
    return Vec2::ZERO;
}

AffineTransform GLView::designToFrameTransform() const {
    return {scaleX_, 0, 0, -static_cast<double>(scaleY_), viewPort_.origin.x,
            static_cast<double>(screenSize_.height) - viewPort_.origin.y};
}

void GLView::handleTouches(Phase phase, int num, const std::intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> touches;
    for (int i = 0; i < num; ++i) {
        float x = (xs[i] - viewPort_.origin.x) / scaleX_;
        float y = (ys[i] - viewPort_.origin.y) / scaleY_;
        // Undoes designToFrameTransform: with scale 2, viewport origin (200, 0) and design height
        // 300, the frame point (400, 100) becomes (100, 250).
        Vec2 design(x, designSize_.height - y), view(xs[i], ys[i]);
        auto it = touches_.find(ids[i]);
        Touch* touch = nullptr;
        if (phase == Phase::Began) {
            if (it != touches_.end()) continue;  // already down
            touch = new Touch();
            touches_[ids[i]] = touch;
            touch->setTouchInfo(nextTouchId_++, design, view);
        } else {
            if (it == touches_.end()) continue;
            touch = it->second;
            touch->setTouchInfo(touch->getID(), design, view);
        }
        touches.push_back(touch);
    }
    if (touches.empty()) return;
    // The cast goes by number, so Phase has to keep the same order as EventDispatcher::TouchPhase.
    Director::getInstance()->getEventDispatcher()->dispatchTouches(
        static_cast<EventDispatcher::TouchPhase>(phase), touches);
    // Released only after the dispatch, since the listeners get the bare pointers. Looking each id
    // up again also means that one listed twice is released once.
    if (phase == Phase::Ended || phase == Phase::Cancelled)
        for (int i = 0; i < num; ++i) {
            auto it = touches_.find(ids[i]);
            if (it == touches_.end()) continue;
            it->second->release();
            touches_.erase(it);
        }
}

void GLView::handleTouchesBegin(int n, const std::intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Began, n, ids, xs, ys);
}
void GLView::handleTouchesMove(int n, const std::intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Moved, n, ids, xs, ys);
}
void GLView::handleTouchesEnd(int n, const std::intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Ended, n, ids, xs, ys);
}
void GLView::handleTouchesCancel(int n, const std::intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Cancelled, n, ids, xs, ys);
}

}  // namespace cocos2d
