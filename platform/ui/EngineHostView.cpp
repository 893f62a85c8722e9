#include "platform/ui/EngineHostView.h"

#include "platform/ui/Event.h"
#include "platform/ui/Layer.h"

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
    // The frame is the layer's contents, drawn from the picture itself when the
    // window is drawn. Drawn into the layer's recording, it was kept as a
    // snapshot of the engine's bitmap, and the engine drawing the next frame
    // into that bitmap copied it whole first: a screen's copy every frame.
    frame_ = std::move(image);
    layer()->setContents(frame_);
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
