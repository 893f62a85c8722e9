#include "engine/platform/GLViewImpl.h"

#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NodeOutline.h"
#include "engine/2d/Scene.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Screen.h"

namespace cocos2d {

class GLViewImpl::HostBridge : public platform::EngineHostDelegate {
public:
    explicit HostBridge(GLViewImpl* owner) : owner_(owner) {}
    void detach() { owner_ = nullptr; }

    void drawFrame(double timestamp) override {
        auto* director = Director::getInstance();
        if (owner_ && director->getOpenGLView() == owner_) director->drawFrame(timestamp);
    }
    void handleTouches(Phase phase, const std::vector<TouchPoint>& points) override {
        if (!owner_ || points.empty()) return;
        double ppp = owner_->pixelsPerPoint();
        std::vector<std::intptr_t> ids;
        std::vector<float> xs, ys;
        for (const auto& p : points) {
            ids.push_back(p.id);
            xs.push_back(static_cast<float>(p.location.x * ppp));
            ys.push_back(static_cast<float>(p.location.y * ppp));
        }
        int n = static_cast<int>(points.size());
        switch (phase) {
        case Phase::Began: owner_->handleTouchesBegin(n, ids.data(), xs.data(), ys.data()); break;
        case Phase::Moved: owner_->handleTouchesMove(n, ids.data(), xs.data(), ys.data()); break;
        case Phase::Ended: owner_->handleTouchesEnd(n, ids.data(), xs.data(), ys.data()); break;
        case Phase::Cancelled: owner_->handleTouchesCancel(n, ids.data(), xs.data(), ys.data()); break;
        }
    }
    void hostSizeChanged(platform::Size size) override {
        if (!owner_) return;
        double scale = platform::Screen::mainScreen().scale();
        owner_->setFrameSize(static_cast<float>(size.width * scale), static_cast<float>(size.height * scale));
    }

    // The running scene's nodes in host points: the frame is drawn with the
    // design-to-frame transform, so a node shows where it maps to.
    std::vector<Element> shownElements() override {
        auto* director = Director::getInstance();
        if (!owner_ || director->getOpenGLView() != owner_ || !director->getRunningScene()) return {};
        const AffineTransform toFrame = owner_->designToFrameTransform();
        const AffineTransform toDesign = toFrame.inverse();
        const Size frame = owner_->getFrameSize();
        const Rect area = toDesign.applyRect(Rect(0, 0, frame.width, frame.height));
        const double ppp = owner_->pixelsPerPoint();
        std::vector<Element> out;
        for (auto& node : NodeOutline::shown(director->getRunningScene(), area)) {
            Rect px = toFrame.applyRect(node.box);
            Element e;
            e.depth = node.depth;
            e.kind = std::move(node.className);
            e.text = std::move(node.text);
            e.name = std::move(node.name);
            if (node.tag) e.tag = *node.tag;
            e.frame = platform::Rect{{px.origin.x / ppp, px.origin.y / ppp}, {px.size.width / ppp, px.size.height / ppp}};
            e.touchable = node.touchable;
            out.push_back(std::move(e));
        }
        return out;
    }

private:
    GLViewImpl* owner_;
};

GLViewImpl* GLViewImpl::createWithEAGLView(std::shared_ptr<platform::EngineHostView> view) {
    if (!view) {
        engineLog("createWithEAGLView: no host view");
        return nullptr;
    }
    auto* glview = new GLViewImpl();
    glview->view_ = std::move(view);
    glview->bridge_ = std::make_shared<HostBridge>(glview);
    glview->view_->setDelegate(glview->bridge_);
    double scale = platform::Screen::mainScreen().scale();
    auto size = glview->view_->bounds().size;
    glview->setFrameSize(static_cast<float>(size.width * scale), static_cast<float>(size.height * scale));
    glview->autorelease();
    return glview;
}

GLViewImpl::~GLViewImpl() { end(); }

void GLViewImpl::end() {
    if (bridge_) bridge_->detach();
    if (view_) view_->stopAnimation();
}

double GLViewImpl::pixelsPerPoint() const {
    double width = view_ ? view_->bounds().size.width : 0;
    if (width > 0 && getFrameSize().width > 0) return getFrameSize().width / width;
    return platform::Screen::mainScreen().scale();
}

void GLViewImpl::setFrameImage(std::shared_ptr<platform::Image> image) {
    if (view_) view_->setFrameImage(std::move(image));
}

void GLViewImpl::startAnimation(double interval) {
    if (!view_) return;
    int frames = std::max(1, static_cast<int>(std::lround(interval * platform::DisplayLink::kMaximumFramesPerSecond)));
    view_->displayLink().setFrameInterval(frames);
    view_->startAnimation();
}

void GLViewImpl::stopAnimation() {
    if (view_) view_->stopAnimation();
}

bool GLViewImpl::isAnimating() const { return view_ && view_->isAnimating(); }

}  // namespace cocos2d
