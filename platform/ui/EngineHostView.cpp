#include "platform/ui/EngineHostView.h"

#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"

namespace platform {

EngineHostView::EngineHostView(const Rect& frame)
    : View(frame), link_([this](double timestamp) {
          if (auto d = delegate_.lock()) d->drawFrame(timestamp);
      }) {
    setUserInteractionEnabled(true);
    setMultipleTouchEnabled(true);
}

void EngineHostView::startAnimation() { link_.start(); }

void EngineHostView::stopAnimation() { link_.invalidate(); }

void EngineHostView::setFrameImage(std::shared_ptr<Image> image) {
    frame_ = std::move(image);
    setNeedsDisplay();
}

std::vector<EngineHostDelegate::Element> EngineHostView::shownElements() const {
    if (auto d = delegate_.lock()) return d->shownElements();
    return {};
}

std::vector<EngineHostDelegate::Element> EngineHostView::measuredElements() const {
    if (auto d = delegate_.lock()) return d->measuredElements();
    return {};
}

void EngineHostView::setFrame(const Rect& f) {
    bool resized = f.size != frame().size;
    View::setFrame(f);
    if (resized)
        if (auto d = delegate_.lock()) d->hostSizeChanged(f.size);
}

void EngineHostView::drawRect(GraphicsContext& ctx, const Rect& rect) {
    if (frame_) ctx.drawImageInRect(*frame_, bounds());
    else View::drawRect(ctx, rect);
}

void EngineHostView::forward(EngineHostDelegate::Phase phase, const TouchSet& touches) {
    auto d = delegate_.lock();
    if (!d) return;
    std::vector<EngineHostDelegate::TouchPoint> points;
    for (const auto& touch : touches)
        points.push_back({reinterpret_cast<std::intptr_t>(touch.get()), touch->locationInView(this)});
    d->handleTouches(phase, points);
}

void EngineHostView::touchesBeganWithEvent(const TouchSet& touches, const Event&) {
    forward(EngineHostDelegate::Phase::Began, touches);
}
void EngineHostView::touchesMovedWithEvent(const TouchSet& touches, const Event&) {
    forward(EngineHostDelegate::Phase::Moved, touches);
}
void EngineHostView::touchesEndedWithEvent(const TouchSet& touches, const Event&) {
    forward(EngineHostDelegate::Phase::Ended, touches);
}
void EngineHostView::touchesCancelledWithEvent(const TouchSet& touches, const Event&) {
    forward(EngineHostDelegate::Phase::Cancelled, touches);
}

}  // namespace platform
